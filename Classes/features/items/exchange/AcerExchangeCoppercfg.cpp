/*
 * Copies the two exchange rates from an XML table into the members and returns the result of the
 * table's finish() to the caller.
 */
#include "features/items/exchange/AcerExchangeCoppercfg.h"

#include "cscommon/table/XmlTable.h"

bool AcerExchangeCoppercfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    const auto copper = table.require("gameMoney");
    const auto ration = table.require("tili");
    // The element is tested first, so a missing one gets no second complaint about its value.
    if (copper && !copper.hasAttribute("value")) copper.fail("the copper rate needs a value");
    if (ration && !ration.hasAttribute("value")) ration.fail("the ration price needs a value");
    _copperPerIngot = copper.integer("value");
    _rationPrice = ration.integer("value");
    return table.finish();
}
