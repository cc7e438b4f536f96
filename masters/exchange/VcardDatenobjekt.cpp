#include "masters/exchange/VcardDatenobjekt.h"

#include "frame/data/RecordAccess.h"
#include "masters/AdressSatz.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QHash>
#include <QMimeData>
#include <QSqlQuery>

namespace mivo::masters::exchange {

namespace AD = mivo::fields::adresse;
namespace KO = mivo::fields::kommunikation;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

struct Titelzeile {
    const char* titel;
    const char* feld = nullptr;  // an address field; nullptr with art: a number; without: skipped
    int art = 0;
    int lfd = 0;
    bool datum = false;
    bool memo = false;
};

// Rows 1 to 26 are written; the last five only read (the copy fields of the numbers).
const std::vector<Titelzeile>& titeltabelle() {
    static const std::vector<Titelzeile> t = {
        {"Angezeigter Name", AD::adr_cmatch}, {"Fax", nullptr, 3, 1},         {"Vorname", AD::adr_cvname},
        {"2. Vorname", AD::adr_cvname2},      {"Nachname", AD::adr_cname},    {"Anrede", AD::adr_canrede},
        {"Titel", AD::adr_ctitel},            {"Geburtsdatum", AD::adr_dgeb, 0, 0, true},
        {"Firma", AD::adr_cfirma},            {"Straße", AD::adr_cstrasse},   {"PLZ", AD::adr_cplz},
        {"Ort", AD::adr_cort},                {"Land", AD::adr_cland},        {"Bundesland"},
        {"Web-Site", nullptr, 6, 1},          {"Geschäftlich", nullptr, 1, 1}, {"Privat", nullptr, 2, 1},
        {"Mobil", nullptr, 4, 1},             {"2. Fax", nullptr, 3, 2},      {"eMail", nullptr, 5, 1},
        {"Voice-Box"},                        {"SMS/Pager"},                  {"Kommentar", AD::adr_mbem, 0, 0, false, true},
        {"Kategorien", AD::adr_mbem, 0, 0, false, true}, {"2. eMail", nullptr, 5, 2}, {"PDA Kategorie"},
        {"Geschäftlich", AD::adr_ctel1},      {"Privat", AD::adr_ctel2},      {"Mobil", AD::adr_ctel3},
        {"eMail", AD::adr_cmail},             {"Fax", AD::adr_cfax},
    };
    return t;
}
constexpr int kGeschrieben = 26;

}  // namespace

QString datenobjektText(db::Database& db, qint64 id) {
    QStringList spalten;
    for (int i = 0; i < kGeschrieben; ++i)
        if (const char* f = titeltabelle()[std::size_t(i)].feld)
            spalten << db::Database::quote(n(f));
    QSqlQuery q = db.exec(db::sqlText(u"SELECT %1 FROM {} WHERE {} = ? AND \"row_deleted\" = %2", AD::kTable, AD::adr_nid)
                              .arg(spalten.join(QStringLiteral(", ")), db.falseLiteral()),
                          {id});
    if (!q.next())
        return {};
    QHash<QPair<int, int>, QString> nummern;
    QSqlQuery k = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", KO::kom_nart,
                                      KO::kom_nartlfd, KO::kom_cwert, KO::kTable, KO::kom_nadrid, KO::kom_nid)
                              .arg(db.falseLiteral()),
                          {id});
    while (k.next()) {
        const QPair<int, int> key{k.value(0).toInt(), k.value(1).toInt()};
        if (!nummern.contains(key))
            nummern.insert(key, k.value(2).toString().trimmed());
    }
    QStringList titel, werte;
    int spalte = 0;
    for (int i = 0; i < kGeschrieben; ++i) {
        const Titelzeile& z = titeltabelle()[std::size_t(i)];
        titel << QString::fromUtf8(z.titel);
        QString v;
        if (z.feld) {
            const QVariant wert = q.value(spalte++);
            if (z.datum) {
                const QDate d = wert.toDate();
                v = d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
            } else if (z.memo) {
                v = wert.toString().trimmed().replace(u'\n', QString()).replace(u'\r', QStringLiteral("\\r\\n"));
            } else {
                v = wert.toString().trimmed();
            }
        } else if (z.art) {
            v = nummern.value({z.art, z.lfd});
        }
        // A TAB or line break inside a value would shift the columns behind it.
        werte << v.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    }
    return titel.join(u'\t') + u'\r' + werte.join(u'\t');
}

void WriteIntoDataObject(QMimeData& data, db::Database& db, qint64 id) {
    const QString text = datenobjektText(db, id);
    if (text.isEmpty())
        return;
    data.clear();
    data.setText(text);
}

qint64 ReadFromDataObject(const QMimeData& data, db::DataSession& session) {
    if (!data.hasText())
        return 0;
    QString text = data.text();
    if (!text.startsWith(QStringLiteral("Angezeigter Name")))
        return 0;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    const QStringList zeilen = text.split(u'\r');
    const QStringList titel = zeilen.value(0).split(u'\t');
    const QStringList werte = zeilen.value(1).split(u'\t');

    const qint64 id = frame::neuer_datensatz(session, n(AD::kTable), n(AD::adr_nid));
    db::Cursor& adresse = *session.cursor(n(AD::kTable));
    QHash<QString, QStringList> memos;
    struct Nummer {
        int art, lfd;
        QString wert;
    };
    std::vector<Nummer> nummern;
    for (int c = 0; c < titel.size() && c < werte.size(); ++c) {
        const QString wert = werte[c].trimmed();
        for (const Titelzeile& z : titeltabelle()) {
            if (QString::fromUtf8(z.titel) != titel[c])
                continue;
            if (z.art && !wert.isEmpty()) {
                nummern.push_back({z.art, z.lfd, wert});
            } else if (z.feld && z.datum) {
                if (const QDate d = QDate::fromString(wert, QStringLiteral("d.M.yyyy")); d.isValid())
                    adresse.setValue(n(z.feld), db::Value(d));
            } else if (z.feld && z.memo) {
                QString m = wert;
                m.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
                // The note is written under two titles; it is taken once.
                if (!m.isEmpty() && !memos[n(z.feld)].contains(m))
                    memos[n(z.feld)] << m;
            } else if (z.feld) {
                adresse.setValue(n(z.feld), db::Value(wert));
            }
        }
    }
    for (auto it = memos.cbegin(); it != memos.cend(); ++it)
        adresse.setValue(it.key(), db::Value::memo(it.value().join(QStringLiteral("\r\n"))));
    for (const Nummer& nr : nummern) {
        frame::neuer_datensatz(session, n(KO::kTable), n(KO::kom_nid));
        db::Cursor& k = *session.cursor(n(KO::kTable));
        k.setValue(n(KO::kom_nadrid), db::Value(id));
        k.setValue(n(KO::kom_nart), db::Value(nr.art));
        k.setValue(n(KO::kom_nartlfd), db::Value(nr.lfd));
        k.setValue(n(KO::kom_nstan), db::Value(nr.lfd == 1 ? 1 : 0));
        k.setValue(n(KO::kom_cwert), db::Value(nr.wert));
        k.setValue(n(KO::kom_lsemail), db::Value(true));
        k.setValue(n(KO::kom_csuch), db::Value(telefonSuchform(nr.wert)));
    }
    adresse.locateById(id);
    return id;
}

}  // namespace mivo::masters::exchange
