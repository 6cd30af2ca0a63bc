#pragma once
// What the save cycle needs of the services hub: its enciphered store, and the save of the services' own
// records that ends a save in one write of the device store. The services hub implements it and adds
// itself to Controllers under this type too.
namespace Zarvo {

class IDataService;

class ISaveServices {
public:
    virtual ~ISaveServices() = default;
    virtual IDataService& DataSecure() = 0;
    virtual bool SaveData() = 0;
};

} // namespace Zarvo
