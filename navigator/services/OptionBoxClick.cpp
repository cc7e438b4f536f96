/*
 * Maps an option box to its refresh flags and settings section, and reads or keeps its state
 * through the tenant-aware settings. Both storedOptionBox and optionBoxClicked start from the
 * table in optionBoxClick, so a box's section needs changing there alone.
 */
#include "navigator/services/OptionBoxClick.h"

#include "frame/core/AppContext.h"
#include "navigator/services/NavSettings.h"

#include <algorithm>
#include <array>

namespace mivo::navigator {
namespace {
QString key(int typeCode) { return QStringLiteral("_%1").arg(typeCode); }
}  // namespace

OptionBoxClick optionBoxClick(int box) {
    switch (box) {
    case 1:
        return {true, true, true, QStringLiteral("Ausblenden")};
    case 3:
        // Box 3 only widens what the cached list shows; the change counter serves it.
        return {false, true, false, QStringLiteral("alleanzeigen")};
    case 4:
        return {true, true, false, QStringLiteral("freifelder")};
    case 5:
        // The empty section keeps this box out of the settings: storedOptionBox answers false and
        // a click writes nothing.
        return {true, true, true, QString()};
    default:
        return {};
    }
}

bool storedOptionBox(int box, int typeCode) {
    const OptionBoxClick click = optionBoxClick(box);
    if (click.section.isEmpty())
        return false;
    // Used when nothing is stored yet: box 1 starts as "1" for type 9 but as "0" for type 4.
    const QString fallback = box == 1 && typeCode != 4 ? QStringLiteral("1") : QStringLiteral("0");
    return getsetting(key(typeCode), fallback, click.section).toString().trimmed() == QLatin1String("1");
}

void optionBoxClicked(int box, int typeCode, bool on, frame::RefreshRequests& flags) {
    const OptionBoxClick click = optionBoxClick(box);
    // Flags are added with "or", so a refresh that was already requested survives a click on a box
    // that does not ask for it.
    flags.labfrageneu = flags.labfrageneu || click.labfrageneu;
    flags.laktualisieren = flags.laktualisieren || click.laktualisieren;
    flags.lneuereintrag = flags.lneuereintrag || click.lneuereintrag;
    if (!click.section.isEmpty())
        savesetting(key(typeCode), on ? QStringLiteral("1") : QStringLiteral("0"), click.section);
}

bool creditBoxShown(int typeCode) {
    static constexpr std::array kTypes{9, 10, 11, 13, 14, 9013, 1111, 4012, 119, 112, 19, 5012, 12, 2012, 3012, 1900};
    return std::find(kTypes.begin(), kTypes.end(), typeCode) != kTypes.end();
}

}  // namespace mivo::navigator
