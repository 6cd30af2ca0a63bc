#pragma once

namespace Zarvo {

// A group puts itself (and, for some groups, what it owns) into the Pool.
class IGroup {
public:
    virtual ~IGroup() = default;
    virtual void LocateGroup() = 0;
};

} // namespace Zarvo
