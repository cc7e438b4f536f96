#include "articles/bom/Komponentenzeile.h"

namespace mivo::articles::bom {

namespace {
qint64 zeile = 0;  // one user-interface thread
}

qint64 komponentenzeile() { return zeile; }
void setKomponentenzeile(qint64 stuid) { zeile = stuid; }

}  // namespace mivo::articles::bom
