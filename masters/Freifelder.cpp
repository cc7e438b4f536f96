/*
 * Builds the working values for a bulk edit of the free fields and writes the edited values back
 * to the marked addresses and, if confirmed, to their relatives. `freifelderEintragen` resolves
 * the relatives first, because `Puffer` loads the rows of the whole group at once. It then goes
 * over the marked addresses twice: the first pass writes the user's values, the second, after the
 * question, brings the relatives into line and sets the difference flags. Changes go into the
 * session's buffered cursors, which stay open for the caller to commit.
 */
#include "masters/Freifelder.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <array>
#include <algorithm>
#include <QSqlQuery>

namespace mivo::masters {

namespace KZ = mivo::fields::kdzusatz;
namespace AD = mivo::fields::adresse;

namespace {

const QString kZusatz = QString::fromLatin1(KZ::kTable);
const QString kAdresse = QString::fromLatin1(AD::kTable);

QString live(db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }

QVariantList idParams(const QVector<qint64>& ids) {
    QVariantList p;
    for (qint64 id : ids)
        p << id;
    return p;
}

// An empty text is not among these: a ticked field that the user emptied counts as a value and
// clears the stored one.
bool keinWert(const QString& text) {
    const QString t = text.trimmed();
    return t == kFreifeldLeer || t == kFreifeldDivers;
}

// The buffered value rows and addresses of one run, found by address.
class Puffer {
public:
    Puffer(db::DataSession& session, const QVector<qint64>& ids) : session_(session) {
        // A run after a failed save starts again from the stored rows.
        for (const QString& alias : {kZusatz, kAdresse})
            if (session.cursor(alias))
                session.close(alias);
        db::OpenSpec z;
        z.where = db::sqlText(QStringLiteral("{} IN (%1)").arg(db::placeholders(ids.size())), KZ::kdz_nadrid);
        z.params = idParams(ids);
        zusatz_ = &session.openTable(kZusatz, kZusatz, z);
        db::OpenSpec a;
        a.where = db::sqlText(QStringLiteral("{} IN (%1)").arg(db::placeholders(ids.size())), AD::adr_nid);
        a.params = idParams(ids);
        adressen_ = &session.openTable(kAdresse, kAdresse, a);
        const int nad = zusatz_->fieldIndex(QString::fromLatin1(KZ::kdz_nadrid));
        // When an address has several value rows, the first undeleted one in cursor order is used
        // and the others are left alone.
        for (int r = 0; r < zusatz_->rowCount(); ++r)
            if (!zusatz_->rowAt(r).deleted && !zeile_.contains(zusatz_->value(r, nad).toInt()))
                zeile_.insert(zusatz_->value(r, nad).toInt(), r);
        const int aid = adressen_->fieldIndex(QString::fromLatin1(AD::adr_nid));
        for (int r = 0; r < adressen_->rowCount(); ++r)
            adresse_.insert(adressen_->value(r, aid).toInt(), r);
    }

    bool hatZeile(qint64 adr) const { return zeile_.contains(adr); }
    // A missing row reads as empty text. `setze` therefore sees no change when an empty value
    // meets an address without a row, and appends nothing.
    QString wert(qint64 adr, int n) const {
        const int r = zeile_.value(adr, -1);
        return r < 0 ? QString() : zusatz_->value(r, zusatz_->fieldIndex(freifeldName(n))).toString().trimmed();
    }
    FreifeldWerte werte(qint64 adr) const {
        FreifeldWerte w;
        for (int n = 1; n <= kFreifelder; ++n)
            w[std::size_t(n - 1)] = wert(adr, n);
        return w;
    }
    // Sets the field when it differs (the row is appended first when missing). True when set.
    bool setze(qint64 adr, int n, const QString& value) {
        if (wert(adr, n) == value.trimmed())
            return false;
        int r = zeile_.value(adr, -1);
        if (r < 0) {
            // The appended row is the current one, so `position()` gives its index. Entering it in
            // `zeile_` sends the next field of the same address into this row instead of appending
            // a second one.
            zusatz_->appendWithDefaults();
            r = zusatz_->position();
            zusatz_->setValue(r, zusatz_->fieldIndex(QString::fromLatin1(KZ::kdz_nadrid)), db::Value(adr));
            zeile_.insert(adr, r);
        }
        zusatz_->setValue(r, zusatz_->fieldIndex(freifeldName(n)), db::Value(value.trimmed()));
        return true;
    }
    // Compares before writing, so a flag that already fits is not set again. An address without a
    // buffered row is passed over.
    void setzeDifferenz(qint64 adr, const std::array<bool, kFreifelder>& flags) {
        const int r = adresse_.value(adr, -1);
        if (r < 0)
            return;
        for (int n = 1; n <= kFreifelder; ++n) {
            const int f = adressen_->fieldIndex(differenzName(n));
            if (adressen_->value(r, f).toBool() != flags[std::size_t(n - 1)])
                adressen_->setValue(r, f, db::Value(flags[std::size_t(n - 1)]));
        }
    }

private:
    db::DataSession& session_;
    db::Cursor* zusatz_ = nullptr;
    db::Cursor* adressen_ = nullptr;
    // Address to row index in the cursor. The indexes hold because this class only appends rows
    // and never removes or reorders them.
    QHash<qint64, int> zeile_;
    QHash<qint64, int> adresse_;
};

// Main address of every address of the database that is one of `ids` or one of their main
// addresses, and the contacts of each main address.
struct Verwandtschaft {
    QHash<qint64, qint64> hauptadresse;           // address -> adr_nadrid
    QHash<qint64, QVector<qint64>> ansprechpartner;  // main address -> its contacts, by key

    // With main address 10 and its contacts 11 and 12, address 11 yields 10 and 12, and address 10
    // yields 11 and 12. The address itself is never in the result, even when it is entered as its
    // own main address.
    QVector<qint64> verwandte(qint64 adr) const {
        QVector<qint64> out = ansprechpartner.value(adr);
        const qint64 haupt = hauptadresse.value(adr, 0);
        if (haupt != 0 && haupt != adr) {
            out << haupt;
            for (qint64 other : ansprechpartner.value(haupt))
                if (other != adr && !out.contains(other))
                    out << other;
        }
        return out;
    }
};

// Works in two queries: the first finds the main address of each given address, the second all
// contacts of those main addresses. Deleted addresses are left out of both.
Verwandtschaft verwandtschaft(db::Database& db, const QVector<qint64>& adressen) {
    Verwandtschaft v;
    const QString in = db::placeholders(adressen.size());
    QSqlQuery q = db.exec(db::sqlText(QStringLiteral("SELECT {}, {} FROM {} WHERE {} IN (%1) AND %2").arg(in, live(db)),
                                      AD::adr_nid, AD::adr_nadrid, AD::kTable, AD::adr_nid),
                          idParams(adressen));
    QVector<qint64> haupt;
    const db::Row adresse(q);
    while (q.next()) {
        const qint64 id = adresse.id(AD::adr_nid);
        const qint64 main = adresse.id(AD::adr_nadrid);
        v.hauptadresse.insert(id, main);
        // An address without a main address stands as the head of its own group, so that the
        // second query finds its contacts. Two contacts of one main address enter it twice, which
        // does not double the rows of an IN query.
        haupt << (main != 0 ? main : id);
    }
    if (haupt.isEmpty())
        return v;
    QSqlQuery c = db.exec(db::sqlText(QStringLiteral("SELECT {}, {} FROM {} WHERE {} IN (%1) AND %2 ORDER BY {}")
                                          .arg(db::placeholders(haupt.size()), live(db)),
                                      AD::adr_nid, AD::adr_nadrid, AD::kTable, AD::adr_nadrid, AD::adr_nid),
                          idParams(haupt));
    const db::Row partner(c);
    while (c.next()) {
        const qint64 id = partner.id(AD::adr_nid);
        const qint64 main = partner.id(AD::adr_nadrid);
        // An address that is its own main address would otherwise be listed as its own contact.
        if (id == main)
            continue;
        v.hauptadresse.insert(id, main);
        v.ansprechpartner[main] << id;
    }
    return v;
}

}  // namespace

namespace {

// The names are asked per field of every related row in a save: built once.
QString nummeriert(const char* stamm, int n) {
    static const auto namen = [] {
        std::array<std::array<QString, 10>, 2> t;
        for (int i = 0; i < 10; ++i) {
            t[0][std::size_t(i)] = QStringLiteral("kdz_feld%1").arg(i);
            t[1][std::size_t(i)] = QStringLiteral("adr_ldiff%1").arg(i);
        }
        return t;
    }();
    // The first letter alone picks the set: 'k' takes the `kdz_feld` names, anything else the
    // `adr_ldiff` names. A third prefix needs its own branch here. Numbers outside 0 to 9 are put
    // together on each call.
    const bool feld = stamm[0] == 'k';
    if (n >= 0 && n < 10)
        return namen[feld ? 0 : 1][std::size_t(n)];
    return QString::fromLatin1(stamm) + QString::number(n);
}

}  // namespace

QString freifeldName(int n) { return nummeriert("kdz_feld", n); }
QString differenzName(int n) { return nummeriert("adr_ldiff", n); }

FreifeldWerte freifelderArbeitskopie(db::DataSession& session, const QVector<qint64>& adressen) {
    FreifeldWerte w;
    w.fill(kFreifeldLeer);
    if (adressen.isEmpty())
        return w;
    db::Database& db = session.database();
    QStringList felder;
    for (int n = 1; n <= kFreifelder; ++n)
        felder << db::Database::quote(freifeldName(n));
    QHash<qint64, FreifeldWerte> zeilen;
    // The descending key works together with `insert` below, which replaces an earlier entry: of
    // the rows 9 and 5 of one address, 9 is read first and 5 then takes its place.
    QSqlQuery q = db.exec(db::sqlText(QStringLiteral("SELECT {}, %1 FROM {} WHERE {} IN (%2) AND %3 ORDER BY {} DESC")
                                          .arg(felder.join(QStringLiteral(", ")), db::placeholders(adressen.size()), live(db)),
                                      KZ::kdz_nadrid, KZ::kTable, KZ::kdz_nadrid, KZ::kdz_nid),
                          idParams(adressen));
    while (q.next()) {  // the first row of an address wins: read last
        FreifeldWerte z;
        for (int n = 0; n < kFreifelder; ++n)
            z[std::size_t(n)] = q.value(n + 1).toString().trimmed();
        zeilen.insert(q.value(0).toLongLong(), z);
    }
    for (qint64 adr : adressen) {
        const auto it = zeilen.constFind(adr);
        if (it == zeilen.constEnd())
            continue;
        for (std::size_t n = 0; n < std::size_t(kFreifelder); ++n) {
            // "-" means that nothing has been taken yet. Rows with "A", "A" and "B" lead from "-"
            // to "A", which stays for the second row, and then to "<diverse>". An empty stored
            // value counts too: empty followed by "A" is "<diverse>".
            if (w[n].trimmed() == kFreifeldLeer)
                w[n] = (*it)[n];
            else if (w[n].trimmed() != (*it)[n])
                w[n] = kFreifeldDivers;
        }
    }
    return w;
}

FreifelderErgebnis freifelderEintragen(db::DataSession& session, const FreifelderLauf& lauf) {
    FreifelderErgebnis out;
    if (std::none_of(lauf.uebernehmen.begin(), lauf.uebernehmen.end(), [](bool b) { return b; })) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Felder ausgewählt"), frame::ButtonsOk);
        return out;
    }
    // Set before the check for an empty list: ticked fields without marked addresses count as a
    // run that changed nothing.
    out.ausgefuehrt = true;
    if (lauf.adressen.isEmpty())
        return out;
    QVector<int> felder;  // the ticked fields that hold a value of the user's
    for (int n = 1; n <= kFreifelder; ++n)
        if (lauf.uebernehmen[std::size_t(n - 1)] && !keinWert(lauf.werte[std::size_t(n - 1)]))
            felder << n;

    const Verwandtschaft v = verwandtschaft(session.database(), lauf.adressen);
    // The marked addresses come first, and a relative that is marked itself or shared by two
    // marked addresses is entered once.
    QVector<qint64> alle = lauf.adressen;
    for (qint64 adr : lauf.adressen)
        for (qint64 r : v.verwandte(adr))
            if (!alle.contains(r))
                alle << r;
    Puffer puffer(session, alle);
    const int max = int(lauf.adressen.size());

    // The marked addresses take the working values.
    for (int i = 0; i < max; ++i) {
        if (lauf.fortschritt)
            lauf.fortschritt(i + 1, max);
        const qint64 adr = lauf.adressen[i];
        // When each ticked field still shows "-" or "<diverse>", `felder` is empty and this pass
        // writes nothing, but the second pass still renews the flags.
        for (int n : felder)
            if (puffer.setze(adr, n, lauf.werte[std::size_t(n - 1)]))
                out.geaendert.insert(adr);
    }

    // Asked once the marked addresses are already changed in the buffer. A "No" keeps those
    // changes and only spares the relatives' values; their difference flags are set either way.
    const bool verwandteAuch =
        frame::basemsgbox(QStringLiteral("Möchten Sie die Änderungen an den Freifeldern\n auch bei allen Ansprechpartnern "
                                         "und der Firma speichern"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Änderungen")) == frame::ResultYes;

    // Each group follows its marked address; the flags say where the group still differs.
    for (int i = 0; i < max; ++i) {
        if (lauf.fortschritt)
            lauf.fortschritt(i + 1, max);
        const qint64 adr = lauf.adressen[i];
        // Read from the buffer after the first pass, so it holds the new values of the ticked
        // fields and the stored ones of the rest.
        const FreifeldWerte bezug = puffer.werte(adr);
        const QVector<qint64> verwandte = v.verwandte(adr);
        std::array<bool, kFreifelder> differenz{};
        for (qint64 r : verwandte) {
            if (verwandteAuch)
                for (int n : felder)
                    if (puffer.setze(r, n, bezug[std::size_t(n - 1)]))
                        out.geaendert.insert(r);
            // A relative without a value row does not count as different. The check has to follow
            // the writing above, which may just have appended that row.
            if (!puffer.hatZeile(r))
                continue;
            // Compares all the free fields, not just the ticked ones. If the marked address holds
            // "A" in field 2 and one relative "B", flag 2 is set for the whole group.
            for (int n = 1; n <= kFreifelder; ++n)
                if (puffer.wert(r, n) != bezug[std::size_t(n - 1)])
                    differenz[std::size_t(n - 1)] = true;
        }
        // The marked address and its relatives get the same flags; a field that now agrees
        // everywhere has its flag cleared.
        puffer.setzeDifferenz(adr, differenz);
        for (qint64 r : verwandte)
            puffer.setzeDifferenz(r, differenz);
    }
    return out;
}

}  // namespace mivo::masters
