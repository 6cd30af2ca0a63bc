#pragma once
// The smallest group: the form every group follows.
#include "core/framework/IGroup.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

class _EmptyGroup : public _BaseBehaviour, public IGroup {
public:
    engine::Handle<engine::GameObject> emptyObject;
    engine::Handle<engine::Transform> emptyTransform;

    void LocateGroup() override { Pool::Set<_EmptyGroup>(this); }
};

} // namespace Zarvo
