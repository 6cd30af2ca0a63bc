#pragma once

namespace Zarvo {

// A controller adds itself to the Controllers registry under its own type.
class IController {
public:
    virtual ~IController() = default;
    virtual void LocateController() = 0;
};

} // namespace Zarvo
