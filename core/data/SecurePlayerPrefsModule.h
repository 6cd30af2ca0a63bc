#pragma once
// The enciphered store: SecurityPlayerPrefs (hashed key names, enciphered values with a digest) as an
// IDataService. Bools are kept as the integers 1 and 0, records as their JSON text. A value changed outside
// the program reads as absent, so it gives the caller's default.
#include <memory>

#include "core/data/PrefsDataService.h"
#include "core/util/SecurityPlayerPrefs.h"

namespace Zarvo {

class SecurePlayerPrefsModule : public PrefsDataService<SecurityPlayerPrefs> {
public:
    // Without a JSON service it makes its own JsonTextModule.
    explicit SecurePlayerPrefsModule(std::shared_ptr<const IJsonService> jsonService)
        : PrefsDataService("SecurePlayerPrefsModule", std::move(jsonService)) {}
};

} // namespace Zarvo
