#pragma once
// How often each event name was pushed on this device, under "EventCount." + the name in the plain
// store; written at once, made durable by the store's next save.
#include <string>

namespace Zarvo {

class IDataService;

class EventCountModule {
public:
    static constexpr const char* COUNT_PREFIX = "EventCount.";

    explicit EventCountModule(IDataService& data) : m_Data(data) {}

    static std::string GetSaveKey(const std::string& eventID) { return COUNT_PREFIX + eventID; }
    // Stores and returns the count after this push (1 for the first push of a name).
    int IncreaseCount(const std::string& eventID);
    int GetCount(const std::string& eventID) const;
    void ResetCount(const std::string& eventID);

private:
    IDataService& m_Data;
};

} // namespace Zarvo
