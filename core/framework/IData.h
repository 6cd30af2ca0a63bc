#pragma once
// Marks the run-state record and the save records; IDataExt gives them the base behaviour's look-ups.
namespace Zarvo {

class ServicesController;

class IData {
public:
    virtual ~IData() = default;
};

namespace IDataExt {
ServicesController* Services(const IData& data);
} // namespace IDataExt

} // namespace Zarvo
