#pragma once
// The plain store: the device key-value store (engine::PlayerPrefs) as an IDataService. Bools are kept
// as the integers 1 and 0, records as their JSON text.
#include <memory>

#include "core/data/PrefsDataService.h"
#include "engine/PlayerPrefs.h"

namespace Zarvo {

class PlayerPrefsModule : public PrefsDataService<engine::PlayerPrefs> {
public:
    // Without a JSON service it makes its own JsonTextModule.
    explicit PlayerPrefsModule(std::shared_ptr<const IJsonService> jsonService)
        : PrefsDataService("PlayerPrefsModule", std::move(jsonService)) {}
};

} // namespace Zarvo
