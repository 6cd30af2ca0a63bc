#pragma once
// The parameter record of every event: a sender and five payloads, each null when absent. A value
// record: every listener receives its own copy.
#include <utility>

#include "core/framework/Boxed.h"

namespace Zarvo {

struct EventParam {
    Boxed sender;
    Boxed p0;
    Boxed p1;
    Boxed p2;
    Boxed p3;
    Boxed p4;

    EventParam() = default;
    explicit EventParam(Boxed aSender) : sender(std::move(aSender)) {}
    EventParam(Boxed aSender, Boxed a0) : sender(std::move(aSender)), p0(std::move(a0)) {}
    EventParam(Boxed aSender, Boxed a0, Boxed a1)
        : sender(std::move(aSender)), p0(std::move(a0)), p1(std::move(a1)) {}
    EventParam(Boxed aSender, Boxed a0, Boxed a1, Boxed a2)
        : sender(std::move(aSender)), p0(std::move(a0)), p1(std::move(a1)), p2(std::move(a2)) {}
    EventParam(Boxed aSender, Boxed a0, Boxed a1, Boxed a2, Boxed a3)
        : sender(std::move(aSender)), p0(std::move(a0)), p1(std::move(a1)), p2(std::move(a2)),
          p3(std::move(a3)) {}
    EventParam(Boxed aSender, Boxed a0, Boxed a1, Boxed a2, Boxed a3, Boxed a4)
        : sender(std::move(aSender)), p0(std::move(a0)), p1(std::move(a1)), p2(std::move(a2)),
          p3(std::move(a3)), p4(std::move(a4)) {}
};

} // namespace Zarvo
