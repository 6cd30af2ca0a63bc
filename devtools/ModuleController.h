#pragma once
// The module kit's scene singleton: kept across scene loads, holds the kit's panels and sets the frame
// rate and the logging level.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace _ZarvoModules {

class CheatCode;
class GoogleSheetToCSV;
class NotificationBehaviour;

class ModuleController : public engine::Behaviour {
public:
    // Plain-store key: an integer 1 turns full logging on in a built program.
    static constexpr const char* LOG_ENABLED_KEY = "LOG_ENABLED";

    static engine::Handle<ModuleController> instance;
    static engine::Handle<CheatCode> cheatCode;
    static engine::Handle<GoogleSheetToCSV> googleSheetToCsv;
    static engine::Handle<NotificationBehaviour> notificationBehaviour;

    void Awake() override;
    void InitConstParam();
    void OnDestroy() override;
};

} // namespace _ZarvoModules
