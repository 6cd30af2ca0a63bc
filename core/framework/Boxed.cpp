/*
 * Supplies the parts of the payload that need the full engine types: the text for a held object
 * and the error for a read as the wrong type.
 */
#include "core/framework/Boxed.h"

#include "core/framework/TypeName.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Zarvo {

std::string Boxed::TypeName(const std::type_info& type) {
    return FullTypeName(type);
}

std::string Boxed::ObjectHolder::ToString() const {
    // Asked through the handle, so a destroyed object prints as null.
    engine::Object* o = object.Get();
    if (!o) return "null";
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go->name();
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->name();
    return TypeName(*type);
}

void Boxed::ReportMismatch(const std::type_info& wanted) const {
    engine::Debug::LogError("payload of type " + TypeName(type()) + " read as " + TypeName(wanted));
}

} // namespace Zarvo
