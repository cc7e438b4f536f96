#include "ui/base/FormGeometryStore.h"

#include "frame/core/LocalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::ui {

namespace F = mivo::fields;

namespace {
db::OpenSpec keyOf(int userId, const QString& form, int typeCode) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = ? AND {} = ?", F::formsize::for_nperid, F::formsize::for_cform,
                             F::formsize::for_nstatus);
    spec.params = {userId, form.left(50).trimmed(), typeCode};
    return spec;
}
}  // namespace

std::optional<QRect> FormGeometryStore::load(int userId, const QString& form, int typeCode) {
    db::DataSession s(db_);
    db::Cursor& c = s.openTable(F::formsize::kTable, {}, keyOf(userId, form, typeCode));
    if (!c.first())
        return std::nullopt;
    const QRect r(int(c.value(F::formsize::for_nleft).toInt()), int(c.value(F::formsize::for_ntop).toInt()),
                  int(c.value(F::formsize::for_nwidth).toInt()), int(c.value(F::formsize::for_nheight).toInt()));
    if (r.width() <= 0 || r.height() <= 0)
        return std::nullopt;
    return r;
}

void FormGeometryStore::save(int userId, const QString& form, int typeCode, const QRect& g) {
    db::DataSession s(db_);
    db::Cursor& c = s.openTable(F::formsize::kTable, {}, keyOf(userId, form, typeCode));
    if (!c.first()) {
        c.append();
        c.setValue(F::formsize::for_nperid, db::Value(userId));
        c.setValue(F::formsize::for_cform, db::Value(form));
        c.setValue(F::formsize::for_nstatus, db::Value(typeCode));
    }
    c.setValue(F::formsize::for_nleft, db::Value(g.x()));
    c.setValue(F::formsize::for_ntop, db::Value(g.y()));
    c.setValue(F::formsize::for_nwidth, db::Value(g.width()));
    c.setValue(F::formsize::for_nheight, db::Value(g.height()));
    s.commitAll();
}

QRect clampToScreen(const QRect& geometry, const QRect& available) {
    if (!available.isValid())
        return geometry;
    QRect r = geometry;
    r.setWidth(std::min(r.width(), available.width()));
    r.setHeight(std::min(r.height(), available.height()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    return r;
}

bool formGeometryKept() {
    return frame::getsetting(QStringLiteral("formsize"), QStringLiteral("0")).toString().trimmed() == QLatin1String("1");
}

}  // namespace mivo::ui
