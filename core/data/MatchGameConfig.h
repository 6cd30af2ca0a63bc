#pragma once
// Settings of the match variant's slot row.
#include "core/data/ConfigCheck.h"
#include "core/data/DataColorMatchGameConfig.h"

namespace Zarvo {

struct MatchGameConfig {
    int numObjectMatch = 2; // objects of one colour that clear each other
    DataColorMatchGameConfig dataColorMatchGameConfig;

    template <class V> void Visit(V& v) {
        v("numObjectMatch", numObjectMatch);
        v("dataColorMatchGameConfig", dataColorMatchGameConfig);
    }
    void Validate(const ConfigCheck& check) const {
        check.Require(numObjectMatch >= 2, "numObjectMatch", "expected at least 2");
    }
};

} // namespace Zarvo
