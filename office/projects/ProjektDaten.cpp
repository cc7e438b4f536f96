#include "office/projects/ProjektDaten.h"

#include "frame/dialogs/MessageService.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektAnschrift.h"
#include "office/projects/ProjektNummer.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/panels/Textbausteine.h"
#include "schema/Fields.h"

namespace mivo::office::projects {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace AD = F::adresse;
namespace N = F::notizen;
namespace S = F::skonto;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr const char* kNotizenAdresse = "notizen_adresse";

// The customer's notes that belong to no document, buffered in the form's session.
db::Cursor& kundenNotizen(Projekt& p, qint64 adrid) {
    db::DataSession& s = p.session();
    db::Cursor* c = s.cursor(n(kNotizenAdresse));
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = 0", N::not_nadrid, N::not_naufid);
    spec.params = {adrid};
    if (!c)
        return s.openTable(n(N::kTable), n(kNotizenAdresse), spec);
    if (!c->hasPendingChanges())
        c->requery(spec);
    return *c;
}

void sammeln(const db::Cursor& c, std::vector<WichtigerHinweis>& r) {
    const int id = c.fieldIndex(n(N::not_nid)), wichtig = c.fieldIndex(n(N::not_wichtig)), text = c.fieldIndex(n(N::not_text));
    const int datum = c.fieldIndex(n(N::not_datum)), kz = c.fieldIndex(n(N::not_cuserkz));
    for (int row = 0; row < c.rowCount(); ++row) {
        if (!c.isVisible(row) || !c.value(row, wichtig).toBool() || c.value(row, text).toString().trimmed().isEmpty())
            continue;
        r.push_back({c.value(row, id).toInt(), c.value(row, datum).toDate(), c.value(row, kz).toString().trimmed(),
                     c.value(row, text).toString().trimmed()});
    }
}

QString datumText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

void setzen(db::Cursor& a, const char* feld, const db::Value& v) {
    if (!(a.value(n(feld)) == v))
        a.setValue(n(feld), v);
}

}  // namespace

WichtigeHinweise wichtigeHinweise(Projekt& p) {
    WichtigeHinweise h;
    db::Cursor& a = p.auftrag();
    sammeln(kundenNotizen(p, a.value(n(A::auf_nadrid)).toInt()), h.notizen);
    if (db::Cursor* eigene = p.findCursor(Projekt::kNotizen))
        sammeln(*eigene, h.notizen);
    if (h.notizen.size() == 1) {
        const WichtigerHinweis& w = h.notizen.front();
        h.titel = QStringLiteral("Wichtiger Hinweis vom ") + datumText(w.datum) + QLatin1Char(' ') + w.kuerzel;
        h.text = w.text;
    } else if (!h.notizen.empty()) {
        h.titel = QStringLiteral("Wichtige Hinweise (%1)").arg(h.notizen.size());
        for (const WichtigerHinweis& w : h.notizen)
            h.text += datumText(w.datum) + QLatin1Char(' ') + w.kuerzel + QLatin1Char('\n') + w.text + QLatin1Char('\n') +
                      QString(49, QLatin1Char('-')) + QLatin1Char('\n');
    }
    return h;
}

void hinweisAendern(Projekt& p, qint64 notizId, const QString& text) {
    for (const char* alias : {kNotizenAdresse, Projekt::kNotizen}) {
        db::Cursor* c = p.findCursor(alias);
        if (c && c->locateById(notizId)) {
            if (c->value(n(N::not_text)).toString() != text)
                c->setValue(n(N::not_text), db::Value::memo(text));
            return;
        }
    }
}

QStringList ansprechpartner(Projekt& p) {
    db::Database& database = p.database();
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND ", AD::adr_canrede, AD::adr_cvname, AD::adr_cname,
                                    AD::kTable, AD::adr_nadrid, AD::adr_nadrid) +
                        db::liveRows(database) + db::sqlText(u" ORDER BY {}", AD::adr_nid);
    QStringList r;
    const qint64 kunde = p.auftrag().value(n(A::auf_nadrid)).toInt();
    if (kunde <= 0)
        return r;
    database.read(sql, {kunde}, [&](QSqlQuery& q) {
        while (q.next()) {
            const QString name = q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed() + QLatin1Char(' ') +
                                 q.value(2).toString().trimmed();
            r << name.left(50).leftJustified(50);
        }
    });
    return r;
}

void zahlungsbedingungUebernehmen(Projekt& p, qint64 skoid) {
    db::Database& database = p.database();
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", S::sko_nsko1, S::sko_ntag1, S::sko_nsko2,
                                    S::sko_ntag2, S::sko_ntag, S::sko_mbem, S::kTable, S::sko_nid) +
                        db::liveRows(database);
    const std::optional<QSqlRecord> r = skoid > 0 ? database.firstRow(sql, {skoid}) : std::nullopt;
    auto wert = [&](int i) { return r ? db::storedDecimal(r->value(i)) : db::Decimal(); };
    db::Cursor& a = p.auftrag();
    auto zahl = [&](const char* feld, int i) {
        const int f = a.fieldIndex(n(feld));
        setzen(a, feld, db::Value::numeric(wert(i), a.fields()[std::size_t(f)].decimals));
    };
    zahl(A::auf_nsko, 0);
    zahl(A::auf_nsktag, 1);
    zahl(A::auf_nsko2, 2);
    zahl(A::auf_nsktag2, 3);
    zahl(A::auf_nnetto, 4);
    setzen(a, A::auf_mzahltxt, db::Value::memo(r ? r->value(5).toString() : QString()));
}

void kundeGewechselt(Projekt& p, qint64 adrid, const std::function<void(qint64)>& limitPruefen) {
    db::Database& database = p.database();
    db::Cursor& a = p.auftrag();
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", AD::adr_nskoid1,
                                    AD::adr_npgpid, AD::adr_nvtrid1, AD::adr_nvtrid2, AD::adr_nvtrid3, AD::adr_nvtrid4, AD::adr_nvtrid5,
                                    AD::adr_nprv1, AD::adr_nprv2, AD::adr_nprv3, AD::adr_nprv4, AD::adr_nprv5, AD::adr_lintern,
                                    AD::adr_lsperre, AD::adr_msperre, AD::kTable, AD::adr_nid) +
                        db::liveRows(database);
    const std::optional<QSqlRecord> kunde = adrid > 0 ? database.firstRow(sql, {adrid}) : std::nullopt;
    setzen(a, A::auf_nadrid, db::Value(adrid));
    if (frame::basemsgbox(QStringLiteral("Möchten Sie eine neue Projekt-Nr. vergeben"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Neue Nummer")) == frame::ResultYes &&
        kunde)
        projektNeuNummerieren(p);
    if (db::Cursor* adresse = p.findCursor(Projekt::kAdresse); adresse && !adresse->hasPendingChanges())
        adresse->requery(db::OpenSpec::byKey(n(AD::adr_nid), adrid));
    anschrift(p);
    if (!kunde)
        return;
    if (a.value(n(A::auf_mzahltxt)).toString().trimmed().isEmpty() ||
        frame::basemsgbox(QStringLiteral("Möchten Sie die bisherigen Zahlungsbedingungen überschreiben"),
                          frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes) {
        zahlungsbedingungUebernehmen(p, kunde->value(0).toLongLong());
        setzen(a, A::auf_npgpid, db::Value(kunde->value(1).toLongLong()));
        const char* vertreter[] = {A::auf_nvtrid1, A::auf_nvtrid2, A::auf_nvtrid3, A::auf_nvtrid4, A::auf_nvtrid5};
        const char* provision[] = {A::auf_nprv1, A::auf_nprv2, A::auf_nprv3, A::auf_nprv4, A::auf_nprv5};
        for (int i = 0; i < 5; ++i) {
            setzen(a, vertreter[i], db::Value(kunde->value(2 + i).toLongLong()));
            const int f = a.fieldIndex(n(provision[i]));
            setzen(a, provision[i], db::Value::numeric(db::storedDecimal(kunde->value(7 + i)), a.fields()[std::size_t(f)].decimals));
        }
    }
    if (db::storedBool(kunde->value(12))) {
        setzen(a, A::auf_lpruefk, db::Value(true));
        setzen(a, A::auf_lprueft, db::Value(true));
    }
    if (db::storedBool(kunde->value(13)))
        frame::basemsgbox(QStringLiteral("Kunde ist gesperrt\n") + kunde->value(14).toString().trimmed(), frame::IconExclamation,
                          QStringLiteral("Sperre"));
    if (limitPruefen)
        limitPruefen(adrid);
    p.limit = true;
}

std::optional<QString> textbaustein(Projekt& p, qint64 txtid) {
    if (txtid <= 0)
        return std::nullopt;
    return sales::panels::bausteinText(p.session(), p.auftrag(), txtid, 0);
}

}  // namespace mivo::office::projects
