#pragma once
// The analytics' saved record, under "AnalyticEventData" in the enciphered store. Its counters arrive
// with the analytics; until then it is an empty object.
#include "core/framework/IData.h"

namespace Zarvo {

class AnalyticSaveData : public IData {
public:
    template <class V> void Visit(V&) {}
};

} // namespace Zarvo
