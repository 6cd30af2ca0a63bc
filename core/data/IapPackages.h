#pragma once
// Store packages, shared by the shop catalogue and purchase fulfilment.

namespace Zarvo {

enum class IapPackages {
    None = 0,
    NoAds = 1,
    GoldPack1 = 2,
    GoldPack2 = 3,
    GoldPack3 = 4,
    GoldPack4 = 5,
    GoldPack5 = 6,
    GoldPack6 = 7,
    TicketPack1 = 8,
    TicketPack2 = 9,
    TicketPack3 = 10,
    TicketPack4 = 11,
    StarterPack = 12,
    HelperPack = 13,
    BoosterPack = 14,
    MasterPack = 15,
    CrashOffer = 16,
};

} // namespace Zarvo
