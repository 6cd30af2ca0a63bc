#pragma once
// The shop's saved record ("SHOP_DATA_SECRET"): the equipped car skin, trail and theme, what the player
// owns of each (in the order of unlocking), and the daily free offers.
#include <algorithm>
#include <vector>

#include "core/framework/IData.h"
#include "core/util/DateTime.h"

namespace Zarvo {

class ShopSaveData : public IData {
public:
    int CurrentCar = 0;
    int CurrentTrail = 0;
    int CurrentTheme = 0;
    std::vector<int> ListCarUnlock;
    std::vector<int> ListTrailUnlock;
    std::vector<int> ListThemeUnlock;
    DateTime saveData; // local time of the last daily reset
    int FreeGoldDailyCount = 2;
    int freeTicketDailyCount = 1;
    bool isEnterShop = false;

    // A new id is owned and equipped; an owned one changes nothing.
    void UnlockCar(int id) { Unlock(ListCarUnlock, CurrentCar, id); }
    void UnlockTrail(int id) { Unlock(ListTrailUnlock, CurrentTrail, id); }
    void UnlockTheme(int id) { Unlock(ListThemeUnlock, CurrentTheme, id); }

    template <class V> void Visit(V& v) {
        v("CurrentCar", CurrentCar);
        v("CurrentTrail", CurrentTrail);
        v("CurrentTheme", CurrentTheme);
        v("ListCarUnlock", ListCarUnlock);
        v("ListTrailUnlock", ListTrailUnlock);
        v("ListThemeUnlock", ListThemeUnlock);
        v("saveData", saveData);
        v("FreeGoldDailyCount", FreeGoldDailyCount);
        v("freeTicketDailyCount", freeTicketDailyCount);
        v("isEnterShop", isEnterShop);
    }

private:
    static void Unlock(std::vector<int>& owned, int& current, int id) {
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) return;
        owned.push_back(id);
        current = id;
    }
};

} // namespace Zarvo
