#include "masters/AnrufEingang.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QSqlRecord>

namespace mivo::masters {

namespace K = mivo::fields::kommunikation;
namespace A = mivo::fields::adresse;
namespace M = mivo::fields::messages;

namespace {

AnrufQuelle& quelle() {
    static AnrufQuelle q;
    return q;
}

const hooks::Declaration kHooks("masters", {{"anrufQuelle", [] { return static_cast<bool>(quelle()); }}});

// A number as a LIKE pattern: the device's text is taken literally, only our own "_" match.
QString literal(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString musterLiteral(const QString& muster) {
    qsizetype offen = muster.size();
    while (offen > 0 && muster.at(offen - 1) == u'_')
        --offen;
    return literal(muster.left(offen)) + muster.mid(offen);
}

}  // namespace

QString anrufNormalisiert(const QString& empfangen) {
    QString n = empfangen;
    n.replace(u'+', QStringLiteral("00"));
    qsizetype ziffern = 0;
    while (ziffern < n.size() && n.at(ziffern).isDigit())
        ++ziffern;
    bool wert = false;
    for (qsizetype i = 0; i < ziffern; ++i)
        wert = wert || n.at(i) != u'0';
    if (!wert)
        return {};
    if (n.startsWith(QStringLiteral("0049")))
        n = QStringLiteral("0") + n.mid(4);
    return n;
}

std::pair<QString, QString> anrufMuster(const QString& n) {
    if (n.size() > 5)
        return {n.left(n.size() - 2) + QStringLiteral("__"), n.left(n.size() - 3) + QStringLiteral("___")};
    return {n + u'_', n + u'_'};
}

AnrufTreffer anrufSuchen(db::Database& db, const QString& empfangen, const QString& normalisiert) {
    const QString live = db.falseLiteral();
    const QString gleich = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", K::kom_nadrid,
                                       K::kTable, K::kom_csuch, K::kom_nid)
                               .arg(live);
    const QString wie = db::sqlText(u"SELECT {} FROM {} WHERE {} LIKE ? ESCAPE '\\' AND \"row_deleted\" = %1 ORDER BY {}",
                                    K::kom_nadrid, K::kTable, K::kom_csuch, K::kom_nid)
                            .arg(live);
    const auto [erstes, zweites] = anrufMuster(normalisiert);
    const struct {
        const QString& sql;
        QString wert;
    } schritte[] = {{gleich, empfangen.trimmed()}, {gleich, normalisiert}, {wie, musterLiteral(erstes)}, {wie, musterLiteral(zweites)}};
    AnrufTreffer t;
    for (int i = 0; i < 4; ++i) {
        const std::optional<QSqlRecord> row = db.firstRow(schritte[i].sql, {schritte[i].wert});
        if (!row)
            continue;
        t.adresse = row->value(0).toLongLong();
        t.schritt = i + 1;
        break;
    }
    if (t.adresse != 0)
        t.kurzname = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::adr_cmatch, A::kTable, A::adr_nid), {t.adresse})
                         .toString()
                         .trimmed();
    return t;
}

AnrufErgebnis onCall(db::Database& db, const QString& gemeldet, const AnrufEinstellungen& e, int nuserlogin, const QDateTime& jetzt) {
    AnrufErgebnis out;
    if (!e.anzeigen)
        return out;
    if (nuserlogin == 0) {
        out.art = AnrufErgebnis::Art::OhneBenutzer;
        out.warteText = QStringLiteral("Anruf mit Nummer ") + gemeldet;
        return out;
    }
    if (gemeldet.trimmed().isEmpty()) {
        out.art = AnrufErgebnis::Art::OhneNummer;
        out.warteText = QStringLiteral("Anruf ohne Nummer ");
        return out;
    }
    QString empfangen = gemeldet;
    const QString vornummer = e.vornummer.trimmed();
    if (!vornummer.isEmpty() && empfangen.startsWith(vornummer))
        empfangen = empfangen.mid(vornummer.size());
    out.nummer = anrufNormalisiert(empfangen);
    if (out.nummer.isEmpty())
        return out;  // no digits: ignored
    out.art = AnrufErgebnis::Art::Erfasst;
    out.treffer = anrufSuchen(db, empfangen, out.nummer);
    out.warteText = QStringLiteral("Anruf mit Nummer ") + out.nummer;
    db::DataSession session(db);
    db::Cursor& m = session.openTable(QString::fromUtf8(M::kTable), QStringLiteral("anruf"), db::OpenSpec::none());
    out.nachricht = frame::neuer_datensatz(session, QStringLiteral("anruf"), QString::fromUtf8(M::mes_nid));
    m.setValue(M::mes_text, QStringLiteral("Anruf von ") + out.nummer + u'\r' + out.treffer.kurzname + u'\r' +
                                jetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    m.setValue(M::mes_ntyp, 999);
    m.setValue(M::mes_nan, nuserlogin);
    m.setValue(M::mes_nvon, nuserlogin);
    m.setValue(M::mes_nadrid, out.treffer.adresse);
    m.setValue(M::mes_cnumber, out.nummer.left(20));
    const db::CommitResult r = session.commitAll();
    if (!r.ok) {
        out.fehler = r.error.isEmpty() ? r.conflictText() : r.error;
        out.nachricht = 0;
    }
    return out;
}

void setAnrufQuelle(AnrufQuelle q) { quelle() = std::move(q); }

void anrufeAnzeigen() {
    if (frame::getsetting(QStringLiteral("ruf_anzeigen"), QStringLiteral("0")).toString().trimmed() != u"1")
        return;
    const auto anruf = [](const QString& nummer) {
        frame::AppContext& app = frame::appContext();
        if (!app.tenant.database)
            return;
        AnrufEinstellungen e;
        e.anzeigen = frame::getsetting(QStringLiteral("ruf_anzeigen"), QStringLiteral("0")).toString().trimmed() == u"1";
        e.vornummer = frame::getsetting(QStringLiteral("vornummer2"), QString()).toString();
        const AnrufErgebnis r = onCall(*app.tenant.database, nummer, e, app.user.nuserlogin, QDateTime::currentDateTime());
        if (!r.warteText.isEmpty())
            frame::setStatusNotice(r.warteText);
    };
    const QString fehler =
        quelle() ? quelle()(anruf) : frame::nichtVerfuegbarText("anrufQuelle", QStringLiteral("Telefonie nicht verfügbar"));
    if (!fehler.isEmpty())
        frame::basemsgbox(QStringLiteral("Tapi konnte nicht geladen werden\r") + fehler, frame::IconExclamation, QStringLiteral("Tapi"));
}

}  // namespace mivo::masters
