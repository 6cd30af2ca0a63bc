#include "core/framework/IData.h"

#include "core/framework/_BaseBehaviour.h"

namespace Zarvo::IDataExt {

ServicesController* Services(const IData&) { return _BaseBehaviour::Services(); }

} // namespace Zarvo::IDataExt
