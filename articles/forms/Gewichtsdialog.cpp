#include "articles/forms/Gewichtsdialog.h"

#include <utility>

namespace mivo::articles {

namespace {
Gewichtsdialog& dialog() {
    static Gewichtsdialog d;
    return d;
}
}  // namespace

void registriereGewichtsdialog(Gewichtsdialog d) { dialog() = std::move(d); }
const Gewichtsdialog& gewichtsdialog() { return dialog(); }

}  // namespace mivo::articles
