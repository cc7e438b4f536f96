#include "frame/core/NichtVerfuegbarImStatus.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/NichtVerfuegbar.h"

namespace mivo::frame {

void nichtVerfuegbarImStatus(QAnyStringView hook, const QString& text) {
    setStatusTextOnce(nichtVerfuegbarText(hook, text));
}

}  // namespace mivo::frame
