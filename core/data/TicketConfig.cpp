/*
 * Finds a ticket pack by its store product id and checks that the rows suit that lookup.
 * GetTicketData returns the first match, so the uniqueness test in Validate is what makes the
 * match unambiguous. The pointer leads into Datas and should not be kept across changes to the
 * list.
 */
#include "core/data/TicketConfig.h"

#include "core/data/ConfigCheck.h"

namespace Zarvo {

const TicketData* TicketConfig::GetTicketData(const std::string& productId) const {
    for (const TicketData& data : Datas) {
        if (data.productId == productId) return &data;
    }
    return nullptr;
}

void TicketConfig::Validate(const ConfigCheck& check) const {
    for (size_t i = 0; i < Datas.size(); ++i) {
        const std::string row = "Datas[" + std::to_string(i) + "]";
        check.Require(Datas[i].amount > 0, row + ".amount", "expected a positive ticket count");
        check.Require(!Datas[i].productId.empty(), row + ".productId", "must not be empty");
        // Only earlier rows are compared, so a clash is reported at the later row.
        for (size_t j = 0; j < i; ++j) {
            check.Require(Datas[j].productId != Datas[i].productId, row + ".productId",
                          "\"" + Datas[i].productId + "\" is already used by Datas[" + std::to_string(j) +
                              "]");
        }
    }
}

} // namespace Zarvo
