#include "app/AutomationMethods.h"

#include "frame/core/DocumentTakeover.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "schema/Fields.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace mivo::app {

namespace WE = mivo::fields::werk;
namespace UM = mivo::fields::umsaetze;
namespace AU = mivo::fields::auftrag;

QJsonObject AutomationReply::toJson() const {
    return ok ? QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("result"), result}}
              : QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

AutomationReply AutomationReply::fromJson(const QJsonObject& o) {
    return {o.value(QStringLiteral("ok")).toBool(), o.value(QStringLiteral("result")).toString(),
            o.value(QStringLiteral("error")).toString()};
}

namespace {

AutomationReply fehler(const QString& text) { return {false, {}, text}; }
AutomationReply ergebnis(const QString& text) { return {true, text, {}}; }

const QString kBereichFehlt = QStringLiteral("Unternehmensbereich nicht gefunden");
const QString kUngueltig = QStringLiteral("Ungültiger parameter");

QString live(db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }

// The units in table order with their trimmed short names.
std::vector<std::pair<qint64, QString>> bereiche(db::Database& db) {
    std::vector<std::pair<qint64, QString>> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE %1 ORDER BY {}", WE::wer_nid, WE::wer_ckbez, WE::kTable, WE::wer_nid)
                              .arg(live(db)));
    while (q.next())
        out.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    return out;
}

// Sums a numeric column exactly over the rows of a SELECT of that one column.
std::optional<db::Decimal> summe(db::Database& db, const QString& sql, const QVariantList& params, int* zeilen = nullptr) {
    db::DataSession s(db);
    db::Cursor& c = s.select(QStringLiteral("automation"), sql, params);
    db::Decimal sum;
    for (int r = 0; r < c.rowCount(); ++r)
        if (!db::Decimal::add(sum, c.value(r, 0).toDecimal(), sum))
            return std::nullopt;
    if (zeilen)
        *zeilen = c.rowCount();
    return sum;
}

std::optional<int> ganzzahl(const QJsonValue& v) {
    if (v.isDouble() && v.toDouble() == double(v.toInt()))
        return v.toInt();
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// The document kinds of the mail take-over by number.
QString modus(const QJsonValue& v) {
    static const QStringList woerter = {QStringLiteral("anfrage"),  QStringLiteral("angebot"),      QStringLiteral("auftrag"),
                                        QStringLiteral("projekt"),  QStringLiteral("vorgang"),      QStringLiteral("preisanfrage"),
                                        QStringLiteral("bestellung")};
    if (const auto n = ganzzahl(v))
        return *n >= 1 && *n <= 7 ? woerter[*n - 1] : QString();
    const QString wort = v.toString().trimmed().toLower();
    return woerter.contains(wort) ? wort : QString();
}

AutomationReply docmd(const AutomationTarget& t, const QString& text) {
    if (text.trimmed().isEmpty())
        return ergebnis({});
    if (!t.commands)
        return fehler(frame::nichtVerfuegbarText("docmd"));
    try {
        // Only what a subsystem registered runs; a text naming anything else runs not at all.
        const expr::Script script = expr::Script::compile(text, *t.commands);
        if (const QString unbekannt = script.unknownNames(*t.commands).join(QStringLiteral(", ")); !unbekannt.isEmpty())
            return fehler(frame::nichtVerfuegbarText(unbekannt, QStringLiteral("Nicht verfügbarer Befehl: %1").arg(unbekannt)));
        expr::Variables vars;
        const expr::RunResult r = script.run(*t.commands, vars);
        return r.ok ? ergebnis({}) : fehler(r.message);
    } catch (const expr::ExprError& e) {
        return fehler(e.message());
    }
}

}  // namespace

AutomationReply umsatz(db::Database& db, const QString& bereich, int monat, int jahr) {
    if (monat < 1 || monat > 12)
        return fehler(kUngueltig);
    qint64 einheit = 0;
    for (const auto& [id, name] : bereiche(db))
        if (name == bereich.trimmed()) {
            einheit = id;
            break;
        }
    if (einheit == 0)
        return fehler(kBereichFehlt);
    int zeilen = 0;
    const auto s = summe(db,
                         db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND %1", UM::ums_numsatz, UM::kTable,
                                     UM::ums_nwerid, UM::ums_nmonat, UM::ums_njahr)
                             .arg(live(db)),
                         {einheit, monat, jahr}, &zeilen);
    if (zeilen > 1)
        return fehler(QStringLiteral("Für %1 %2/%3 gibt es %4 Umsatzzeilen; der Umsatz ist nicht eindeutig.")
                          .arg(bereich.trimmed())
                          .arg(monat)
                          .arg(jahr)
                          .arg(zeilen));
    return ergebnis(zeilen == 0 || !s ? QStringLiteral("0") : s->toString());
}

AutomationReply schrott(db::Database& db, const QString& bereich, int jahr) {
    const QString gesucht = bereich.trimmed();
    if (gesucht.isEmpty())
        return fehler(kBereichFehlt);
    qint64 einheit = 0;
    for (const auto& [id, name] : bereiche(db)) {
        const qsizetype laenge = std::min(name.size(), gesucht.size());
        // Machine order: compared by character code.
        if (laenge > 0 && name.left(laenge) == gesucht.left(laenge)) {
            einheit = id;
            break;
        }
    }
    if (einheit == 0)
        return fehler(kBereichFehlt);
    const auto s = summe(db,
                         db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND %1", UM::ums_nschrott, UM::kTable,
                                     UM::ums_njahr, UM::ums_nwerid)
                             .arg(live(db)),
                         {jahr, einheit});
    return s ? ergebnis(s->toString()) : fehler(QStringLiteral("Die Summe ist zu groß."));
}

AutomationReply hallo(db::Database& db, const QString& datenbank) {
    const db::ConnectionInfo& info = db.connectionInfo();
    const QString name = datenbank.trimmed();
    const bool offen = name.isEmpty() ||
                       (info.engine == db::Engine::SQLite ? QFileInfo(name).absoluteFilePath() == QFileInfo(info.path).absoluteFilePath()
                                                          : name == info.database);
    if (!offen)
        return fehler(QStringLiteral("Die Datenbank „%1“ ist nicht geöffnet.").arg(name));
    const auto s = summe(db,
                         db::sqlText(u"SELECT {} FROM {} WHERE {} = %1 AND {} = 13 AND %2", AU::auf_nwert, AU::kTable, AU::auf_lber,
                                     AU::auf_nstatus)
                             .arg(db.falseLiteral(), live(db)),
                         {});
    return s ? ergebnis(s->toString()) : fehler(QStringLiteral("Die Summe ist zu groß."));
}

AutomationReply automationCall(const AutomationTarget& t, const QString& cls, const QString& method, const QJsonArray& args) {
    const QString c = cls.trimmed().toLower(), m = method.trimmed().toLower();
    if (!t.database)
        return fehler(QStringLiteral("Keine Datenbank geöffnet."));
    db::Database& db = *t.database;
    try {
        if (c == u"test") {
            if (m == u"hallo" && args.size() <= 1)
                return hallo(db, args.at(0).toString());
        } else if (c == u"app") {
            if (m == u"umsatz" && (args.size() == 3 || args.size() == 4)) {
                const auto monat = ganzzahl(args.at(1)), jahr = ganzzahl(args.at(2));
                if (!args.at(0).isString() || !monat || !jahr)
                    return fehler(kUngueltig);
                return umsatz(db, args.at(0).toString(), *monat, *jahr);
            }
            if (m == u"schrott" && args.size() == 2) {
                const auto jahr = ganzzahl(args.at(1));
                if (!args.at(0).isString() || !jahr)
                    return fehler(kUngueltig);
                return schrott(db, args.at(0).toString(), *jahr);
            }
            if (m == u"docmd" && args.size() == 1 && args.at(0).isString())
                return docmd(t, args.at(0).toString());
            if (m == u"inpmail" && args.size() == 2) {
                const QString wort = modus(args.at(1));
                const QString datei = args.at(0).toString();
                if (wort.isEmpty() || !QFileInfo(datei).isFile())
                    return fehler(kUngueltig);
                t.later([wort, datei] { frame::auftraguebernahme(wort, datei); });
                return ergebnis(wort);
            }
            if (m == u"zeiterfassung" && args.size() == 2) {
                const QString form = QStringLiteral("anmeldungterminal4");
                if (args.at(0).toString().trimmed().toLower() != u"terminal2" || args.at(1).toString().trimmed().isEmpty())
                    return fehler(kUngueltig);
                if (!nav::entryFormRegistered(form))
                    return fehler(frame::nichtVerfuegbarText(form));
                const QString code = args.at(1).toString().trimmed();
                t.later([form, code] { nav::openEntryForm({form, {code}, false, false}); });
                return ergebnis({});
            }
            if (m == u"unload" && args.isEmpty())
                return ergebnis({});
        } else {
            return fehler(QStringLiteral("Unbekannte Klasse „%1“").arg(cls));
        }
    } catch (const std::exception& e) {
        return fehler(QString::fromUtf8(e.what()));
    }
    return fehler(QStringLiteral("Unbekannte Methode oder falsche Argumente: %1.%2").arg(cls, method));
}

}  // namespace mivo::app
