#pragma once
// What the campaign handlers ask of the player model and the battles, in one place.

#include <cstdint>
#include <optional>
#include <string>

namespace pvelinks {

// The goods id of a backpack uid, or nothing when the backpack does not hold it.
std::optional<std::string> goodsIdOfUid(std::int32_t uid);
int qualityOfGoods(const std::string& goodsId);
// The role record's card-duel count, which the card battle raises when it hands a duel over.
void setCardDuelCount(int count);
// The equipment type of a backpack uid holding equipment, or nothing for other goods.
std::optional<int> equipTypeOfUid(int uid);

} // namespace pvelinks
