/*
 * Works out what the pick lists show and accept, and keeps their state in the caller's cursor. The
 * tick functions write column 0 of that cursor, tickCount reads it back, and auswahlRefusal takes
 * such a count to decide whether OK may close the dialog. A filter found by auswahlFilter is
 * applied by handing its column and one of its values to tickOnly. auswahlOptions and
 * storeAuswahlOptions read and write the same workstation settings, so their keys must stay in
 * step.
 */
#include "frame/selection/Auswahl.h"

#include "frame/core/LocalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mivo::frame {
namespace {

bool hiddenField(const db::FieldMeta& f) {
    return f.type == db::FieldType::Logical || f.name.startsWith(QLatin1String("intern"), Qt::CaseInsensitive);
}

bool tick(const db::Cursor& c, int row) { return c.value(row, 0).toBool(); }
// Skips the write when the row already has the wanted tick, so ticking a whole list writes just
// the rows that change.
void setTick(db::Cursor& c, int row, bool on) {
    if (c.value(row, 0).toBool() != on)
        c.setValue(row, 0, db::Value(on));
}

}  // namespace

// The limit counts the tick column, but the loop starts behind it. Mode -1005 gives limit 5 and so
// columns 1 to 4, while mode 2 or -3 gives column 1 alone. A hidden field inside the limit is
// dropped without a replacement, so fewer columns may come back.
std::vector<int> auswahlColumns(const db::Cursor& cursor, AuswahlDialog dialog, int mode, int columnCount) {
    int limit = cursor.fieldCount();
    if (dialog == AuswahlDialog::Auswahl) {
        if (mode < -1000)
            limit = -mode - 1000;
        else if (mode != 1)
            limit = 2;
    } else if (dialog == AuswahlDialog::Auswahl3 && columnCount > 0) {
        limit = columnCount;
    }
    limit = std::min(limit, cursor.fieldCount());
    std::vector<int> out;
    for (int i = 1; i < limit; ++i)
        if (!hiddenField(cursor.fields()[std::size_t(i)]))
            out.push_back(i);
    return out;
}

// "adr_cname" has its "_" at index 3 and is looked up in `adresse`. If the table, the field or its
// caption is missing, the name itself is used: "LIEFERTERMIN" becomes "Liefertermin".
QString auswahlHeader(const QString& fieldName, bool addressCaptions, const db::Catalog* catalog) {
    if (addressCaptions && catalog && fieldName.indexOf(QLatin1Char('_')) == 3)
        if (const db::TableMeta* adresse = catalog->table(QStringLiteral("adresse")))
            if (const db::FieldMeta* f = adresse->field(fieldName); f && !f->caption.isEmpty())
                return f->caption;
    const QString lower = fieldName.toLower();
    return lower.left(1).toUpper() + lower.mid(1);
}

int tickCount(const db::Cursor& cursor) {
    int n = 0;
    for (int r = 0; r < cursor.rowCount(); ++r)
        if (cursor.isVisible(r) && tick(cursor, r))
            ++n;
    return n;
}

// Rows that are not visible keep their ticks, which matches tickCount: it leaves them out as well.
void setAllTicks(db::Cursor& cursor, bool on) {
    for (int r = 0; r < cursor.rowCount(); ++r)
        if (cursor.isVisible(r))
            setTick(cursor, r, on);
    cursor.first();
}

void tickHeaderClicked(db::Cursor& cursor, AuswahlDialog dialog) {
    if (dialog == AuswahlDialog::Auswahl)
        return;
    if (dialog == AuswahlDialog::Auswahl2) {
        // The current row's tick is read once before the loop, because the loop changes that row
        // too. At the end of the cursor there is no current row, and everything is ticked. Unlike
        // setAllTicks, this also reaches rows that are not visible.
        const bool on = cursor.eof() ? true : !cursor.value(QStringLiteral("auswahl")).toBool();
        for (int r = 0; r < cursor.rowCount(); ++r)
            setTick(cursor, r, on);
        return;
    }
    for (int r = 0; r < cursor.rowCount(); ++r)
        setTick(cursor, r, !tick(cursor, r));
}

int auswahlMaxTicks(int mode) { return mode < 0 ? -mode : 0; }

// `auswahl` may close without a tick, the other two may not. Mode -3 with 4 ticks gives "Bitte
// max. 3 auswählen"; from mode 0 upwards there is no upper limit.
QString auswahlRefusal(AuswahlDialog dialog, int mode, int ticks) {
    if (dialog != AuswahlDialog::Auswahl && ticks == 0)
        return QStringLiteral("Bitte wählen Sie etwas aus");
    if (dialog == AuswahlDialog::Auswahl) {
        const int max = auswahlMaxTicks(mode);
        if (max > 0 && ticks > max)
            return QStringLiteral("Bitte max. %1 auswählen").arg(max);
    }
    return {};
}

std::optional<AuswahlFilter> auswahlFilter(const db::Cursor& cursor) {
    AuswahlFilter f;
    // The column must exist and hold text. A `dispo` of another type is passed over and `teilart`
    // gets its turn.
    auto isText = [&](const char* name) {
        const int i = cursor.fieldIndex(QString::fromLatin1(name));
        return i >= 0 && (cursor.fields()[std::size_t(i)].type == db::FieldType::Character ||
                          cursor.fields()[std::size_t(i)].type == db::FieldType::Memo);
    };
    if (isText("dispo")) {
        f.column = QStringLiteral("dispo");
        f.caption = QStringLiteral("Nur auswählen mit Dispo");
    } else if (isText("teilart")) {
        f.column = QStringLiteral("teilart");
        f.caption = QStringLiteral("Nur Teileart");
    } else {
        return std::nullopt;
    }
    const int field = cursor.fieldIndex(f.column);
    for (int r = 0; r < cursor.rowCount(); ++r) {
        // Trimming makes padded and unpadded spellings one entry. tickOnly trims both sides too,
        // so a listed value finds its rows again.
        const QString v = cursor.value(r, field).toString().trimmed();
        if (cursor.isVisible(r) && !f.values.contains(v))
            f.values << v;
    }
    f.values.sort();
    return f;
}

// Rows that do not match lose their tick, so nothing ticked earlier survives. An unknown column
// matches no row and clears them all.
void tickOnly(db::Cursor& cursor, const QString& column, const QString& value) {
    const int field = cursor.fieldIndex(column);
    for (int r = 0; r < cursor.rowCount(); ++r)
        setTick(cursor, r, field >= 0 && cursor.value(r, field).toString().trimmed() == value.trimmed());
}

// The order also selects: {2, 0} on three rows leaves two, the old row 2 first. Indices outside
// the cursor are skipped, and a repeated index copies its row again.
void reorderCursor(db::DataSession& session, const QString& alias, const std::vector<int>& order) {
    db::Cursor* old = session.cursor(alias);
    if (!old)
        return;
    std::vector<db::FieldMeta> fields;
    std::vector<int> source;
    for (int i = 0; i < old->fieldCount(); ++i)
        if (old->fields()[std::size_t(i)].name.compare(QLatin1String("pk"), Qt::CaseInsensitive) != 0) {
            fields.push_back(old->fields()[std::size_t(i)]);
            // Runs parallel to `fields`: with the fields auswahl, pk, bez it holds {0, 2}, so new
            // column 1 is filled from old column 2.
            source.push_back(i);
        }
    std::vector<std::vector<db::Value>> rows;
    for (int r : order)
        if (r >= 0 && r < old->rowCount()) {
            std::vector<db::Value> values;
            for (int i : source)
                values.push_back(old->value(r, i));
            rows.push_back(std::move(values));
        }
    // The new cursor takes over the alias, so all values are copied out beforehand and `old` is
    // not used from here on.
    db::Cursor& fresh = session.createCursor(alias, fields);
    for (const auto& values : rows) {
        fresh.append();
        for (std::size_t i = 0; i < values.size(); ++i)
            fresh.setValue(fresh.position(), int(i), values[i]);
    }
    fresh.first();
}

AuswahlOptions auswahlOptions(int mode, int callerSortorder) {
    AuswahlOptions o;
    o.nsortorder = callerSortorder;
    o.showLalle = mode < 0;
    if (mode == 2) {
        o.sortChoices = {QStringLiteral("nach Stücklistensortierung"), QStringLiteral("nach Artikel"),
                         QStringLiteral("nach Baugruppe"), QStringLiteral("Detailansicht"),
                         QStringLiteral("nach Lohnkosten")};
        o.nsortorder = getsetting(QStringLiteral("stuecklsort"), QString::number(callerSortorder)).toInt();
        o.showZeit = true;
        o.nsortzeit = getsetting(QStringLiteral("stuecklzeit"), QStringLiteral("1")).toString() == QLatin1String("1");
    } else if (mode == 3) {
        o.sortChoices = {QStringLiteral("nach Stücklistensortierung"), QStringLiteral("nach Kategorie")};
        o.nsortorder = getsetting(QStringLiteral("stuecklsorta"), QString::number(callerSortorder)).toInt();
    }
    // A stored text that is no number reads as 0 and falls back to 1, as does 6 against the five
    // choices of mode 2. Modes without choices keep the caller's value unchecked.
    if (!o.sortChoices.isEmpty() && (o.nsortorder < 1 || o.nsortorder > o.sortChoices.size()))
        o.nsortorder = 1;
    return o;
}

void storeAuswahlOptions(int mode, const AuswahlOptions& o) {
    if (mode == 2) {
        savesetting(QStringLiteral("stuecklsort"), QString::number(o.nsortorder));
        savesetting(QStringLiteral("stuecklzeit"), o.nsortzeit ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (mode == 3) {
        savesetting(QStringLiteral("stuecklsorta"), QString::number(o.nsortorder));
    }
}

QString renameAttachment(const QString& folder, const QString& oldName, const QString& newName) {
    const QString target = newName.trimmed();
    if (target.isEmpty())
        return {};
    // Only a plain file name: a path in the answer must not move the file elsewhere.
    if (target.contains(QLatin1Char('/')) || target.contains(QLatin1Char('\\')) || target == QLatin1String("..") ||
        target == QLatin1String("."))
        return QStringLiteral("Umbenennen fehlgeschlagen");
    const QDir dir(folder);
    const QString from = dir.filePath(oldName.trimmed());
    if (!QFileInfo::exists(from))
        return QStringLiteral("Datei %1 nicht vorhanden").arg(QDir::toNativeSeparators(from));
    // Comes after the existence test, so confirming an unchanged name still reports a file that is
    // missing.
    if (target == oldName.trimmed())
        return {};
    // rename() never overwrites: the row would then name another file
    if (QFileInfo::exists(dir.filePath(target)))
        return QStringLiteral("Datei %1 existiert bereits").arg(QDir::toNativeSeparators(dir.filePath(target)));
    QFile::rename(from, dir.filePath(target));
    if (!QFileInfo::exists(dir.filePath(target)))
        return QStringLiteral("Umbenennen fehlgeschlagen");
    return {};
}

QString undoderPrompt() {
    return QStringLiteral("Sie haben mehrere Ordner angewählt, bitte wählen Sie die Art der Verknüpfung ");
}

// Choice 2 depends on which folder was marked last; 1 and 3 give the same result whatever the
// order of marking.
std::vector<UndoderChoice> undoderChoices() {
    return {{1, QStringLiteral("Alle Datensätze aus den markierten Ordnern  (Logisches OR)")},
            {2, QStringLiteral("Nur die Elemente aus dem zuletzt markierten Ordner, die nicht in den übrigen Ordnern "
                               "enthalten sind (Logisches NOT)")},
            {3, QStringLiteral("Nur die Elemente, die in allen markierten Ordnern gleichzeitig enthalten sind  "
                               "(Logisches AND)")}};
}

}  // namespace mivo::frame
