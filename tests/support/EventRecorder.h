#pragma once
// A bus listener that records every raised event in order; put it among the event controller's children.
#include <string>
#include <utility>
#include <vector>

#include "core/framework/EventParam.h"
#include "core/framework/IEventBehaviour.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace testsupport {

struct RaisedEvent {
    std::string name;
    Zarvo::EventParam param;
};

class EventRecorder : public engine::Behaviour, public Zarvo::IEventListener {
public:
    bool IsActive() override { return gameObject()->activeSelf(); }
    void OnEventRaise(const std::string& gameEvent, Zarvo::EventParam param) override {
        events.push_back({gameEvent, std::move(param)});
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const RaisedEvent& e : events)
            n += e.name == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RaisedEvent& e : events)
            names.push_back(e.name);
        return names;
    }
    // The names of the events whose name does not start with prefix (the services hub's clock ticks
    // and start-up notices arrive beside any flow under test).
    std::vector<std::string> NamesWithout(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const RaisedEvent& e : events)
            if (e.name.rfind(prefix, 0) != 0) names.push_back(e.name);
        return names;
    }
    // The last event of that name; null when none was raised.
    const RaisedEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    std::vector<RaisedEvent> events;
};

} // namespace testsupport
