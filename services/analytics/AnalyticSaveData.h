#pragma once
// The analytics' saved record, under "AnalyticEventData" in the enciphered store: which unique events
// each sink has sent already, so they are sent once per device across runs.
#include <algorithm>
#include <string>
#include <vector>

#include "core/framework/IData.h"

namespace Zarvo {

enum class AnalyticDataParamType { Adjust = 1, Firebase = 2 };

struct AnalyticDataParam {
    std::string eventName;
    std::vector<AnalyticDataParamType> listType;

    template <class V> void Visit(V& v) {
        v("eventName", eventName);
        v("listType", listType);
    }
};

class AnalyticSaveData : public IData {
public:
    std::vector<AnalyticDataParam> listParam;

    // Whether the first entry of that exact name holds the type.
    bool IsPushedEvent(const std::string& eventName, AnalyticDataParamType type) const {
        for (const AnalyticDataParam& entry : listParam)
            if (entry.eventName == eventName)
                return std::find(entry.listType.begin(), entry.listType.end(), type) != entry.listType.end();
        return false;
    }
    void AddData(const std::string& eventName, AnalyticDataParamType type) {
        for (AnalyticDataParam& entry : listParam)
            if (entry.eventName == eventName) {
                if (std::find(entry.listType.begin(), entry.listType.end(), type) == entry.listType.end())
                    entry.listType.push_back(type);
                return;
            }
        listParam.push_back({eventName, {type}});
    }

    template <class V> void Visit(V& v) { v("listParam", listParam); }
};

} // namespace Zarvo
