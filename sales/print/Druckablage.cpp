#include "sales/print/Druckablage.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "output/ReportRun.h"
#include "output/Services.h"
#include "sales/print/Belegflaggen.h"
#include "sales/print/Belegvorrat.h"
#include "sales/print/Druckbestaetigung.h"
#include "sales/print/DruckbefehlText.h"
#include "sales/print/DruckdefinitionText.h"
#include "sales/print/Druckfolgen.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/DrucklaufDaten.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/expr/ExprError.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace mivo::sales::print {

namespace {

namespace A = mivo::fields::auftrag;
namespace G = mivo::fields::aufgaben;
namespace E = mivo::fields::auferinner;
namespace R = mivo::fields::adresse;
namespace D = mivo::fields::auftragdetail;

QString t(const char* text) { return QString::fromUtf8(text); }
bool in(int typ, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), typ) != list.end(); }
bool einkauf(int typ) { return in(typ, {12, 19, 112, 119, 1214, 2012, 3012, 5012}); }
qint64 ganz(const report::Rows& r, const char* name) { return feld(r, 0, t(name)).asDecimal().toInt64().value_or(0); }
QString text(const report::Rows& r, const char* name) { return feld(r, 0, t(name)).toDisplay().trimmed(); }

// The report run of a copy: the command's report, or the definition's report files as one set.
struct Kopie {
    QString bericht;
    QString bedingung;
};
std::optional<Kopie> kopieDerDefinition(const Druckeintrag& e) {
    const QString befehl = e.befehl.trimmed();
    const bool report = befehltext::wort(befehl, 0).compare(QLatin1String("REPORT"), Qt::CaseInsensitive) == 0;
    if (!report && e.crep.trimmed().isEmpty())
        return std::nullopt;
    Kopie k;
    if (report) {
        k.bericht = befehltext::wort(befehl, 2);
        k.bedingung = e.parameter.trimmed().isEmpty() ? zerlegeDruckbefehl(befehl + QLatin1Char(' ')).bedingung : e.parameter.trimmed();
    } else {
        k.bericht = e.crep;
        k.bedingung = e.parameter.trimmed();
    }
    return k;
}

// Writes the copy of one record silently as PDF into `datei`; true when the file exists then.
bool kopieSchreiben(Druckfolge& f, const Kopie& kopie, const GedruckterDatensatz& d, const QString& datei) {
    DruckKontext& k = f.kontext;
    k.print.values.set(t("nid"), d.interneId);
    std::optional<report::Rows> zeilen;
    try {
        expr::Expression cond;
        if (!kopie.bedingung.isEmpty())
            cond = expr::Expression::compile(kopie.bedingung);
        const QString tabelle = cond.isNull() ? QString() : bedingungsTabelle(cond, f.session);
        // The positions of the record's document, as the run read them ahead.
        QString kompakt = kopie.bedingung;
        kompakt.remove(u' ');
        const QString proBeleg = QLatin1String(D::adt_naufid) + QStringLiteral("=m.nid");
        const bool jeBeleg = f.vorrat && tabelle == t(D::kTable) && kompakt.compare(proBeleg, Qt::CaseInsensitive) == 0;
        const Belegdaten* beleg = jeBeleg ? f.vorrat->daten(d.interneId) : nullptr;
        if (beleg)
            zeilen = treffer(beleg->positionen, cond, &k.print.values);
        else if (!tabelle.isEmpty())
            zeilen = sitzungsZeilen(f.session, tabelle, cond, &k.print.values);
    } catch (...) {
        return false;
    }
    if (!zeilen) {
        zeilen.emplace(t("curdata"), QStringList{t("interne_id"), t("interne_aufid"), t("interne_adrid")});
        zeilen->addRow({expr::Value(d.interneId), expr::Value(d.interneAufid), expr::Value(d.interneAdrid)});
    }
    output::ReportData data;
    data.rows = &*zeilen;
    output::ReportArgs args;
    args.creport = kopie.bericht;
    args.nformat = 1;
    args.noutput = 4;
    args.coutfile = datei;
    const frame::ReportCopies vorher = k.print.copies;
    output::prg_report(k.print, data, args);
    k.print.copies = vorher;  // the copy is no print of its own
    return QFileInfo::exists(datei) && QFileInfo(datei).size() > 0;
}

void meldenKeineKopie() {
    frame::basemsgbox(t("Eine Kopie des Ausdrucks als PDF-Datei konnte nicht abgelegt werden"), frame::IconExclamation,
                      t("Keine Kopie"));
}

// The archive hand-over of one record's copy.
void archivieren(Druckfolge& f, const GedruckterDatensatz& d, const QString& datei) {
    const int typ = f.dialog.nstatus;
    const int s2 = f.eintrag.status2;
    if (!((in(typ, {10, 11, 13, 51, 9013, 12, 19, 2012, 3012, 5012, 1214}) && s2 > 0) || s2 == 110))
        return;
    const bool bestellung = in(typ, {12, 19, 2012, 3012, 5012, 1214});
    qint64 id = bestellung ? d.interneId : d.interneAufid;
    if (!bestellung) {
        // A locked document goes to the archive only by a user with the administrator right.
        const auto beleg = sitzungsZeile(f.session, t(A::kTable), d.interneAufid);
        if (beleg && feld(*beleg, 0, t(A::auf_lsperre)).asBool() && !administrator())
            return;
    }
    frame::setStatusText(t("ELO-Ablage"));
    if (!nachdruckdienste().eloablage) {
        dienstAusgelassen("eloablage");
        return;
    }
    QString fehler;
    const QString artText = typ == 12 && s2 == 2 ? f.kontext.cTitel : QString();
    if (!nachdruckdienste().eloablage(id, datei, bestellung ? 1 : 0, artText, 0, s2, &fehler) && !fehler.isEmpty())
        frame::basemsgbox(fehler, frame::IconExclamation);
}

// The follow-up dialog; cancelled or missing: no reminder. Nullopt when cancelled.
std::optional<masters::Wiedervorlage> nachfragen(const masters::Wiedervorlage& vorschlag) {
    if (!nachdruckdienste().wiedervorlage) {
        dienstAusgelassen("wiedervorlage");
        return std::nullopt;
    }
    return nachdruckdienste().wiedervorlage(vorschlag);
}

masters::Wiedervorlage vorschlag(const DruckKontext& k, const QString& betreff) {
    masters::Wiedervorlage w;
    w.lnotify = false;
    w.tnotify = QDateTime::currentDateTime();
    w.nuser = int(k.nuserlogin);
    w.cbetreff = betreff;
    return w;
}

}  // namespace

void aktivitaetenSchreiben(db::DataSession& session, const masters::Wiedervorlage& w, const std::vector<Aktivitaet>& liste, qint64 user) {
    if (liste.empty())
        return;
    db::Database& database = session.database();
    db::Transaction tx(database);
    const db::DataSession::ServerTimeScope zeit(session);
    std::optional<db::Database::InsertBatch> reihen(std::in_place, database);
    const QDateTime jetzt = QDateTime::currentDateTime();
    std::map<qint64, std::optional<qint64>> firmen;  // address -> its company, when the address is there
    for (const Aktivitaet& a : liste) {
        QVariantMap v{{t(G::auf_naufid), a.naufid},
                      {t(G::auf_nadrid), a.adrid},
                      {t(G::auf_ddate), jetzt.date()},
                      {t(G::auf_ctime), jetzt.toString(QStringLiteral("HH:mm"))},
                      {t(G::auf_nprio), 2},
                      {t(G::auf_ntyp), 101},
                      {t(G::auf_cbetreff), w.cbetreff.left(80)},
                      {t(G::auf_mmemo), QString()},
                      {t(G::auf_manhang), a.anhang},
                      {t(G::auf_nuser), user},
                      {t(G::auf_lnotify), w.lnotify},
                      {t(G::auf_tnotify), w.tnotify}};
        if (a.mitBezug) {
            v.insert(t(G::auf_nbesid), a.besid);
            v.insert(t(G::auf_nbrgid), a.brgid);
        }
        if (a.adrid != 0) {
            auto it = firmen.find(a.adrid);
            if (it == firmen.end()) {
                const auto adr = sitzungsZeile(session, t(R::kTable), a.adrid);
                it = firmen.emplace(a.adrid, adr ? std::optional<qint64>(ganz(*adr, R::adr_nadrid)) : std::nullopt).first;
            }
            if (it->second)
                v.insert(t(G::auf_nadrid2), *it->second);
        }
        const qint64 id = session.insertRow(t(G::kTable), v);
        if (w.lnotify)
            session.insertRow(t(E::kTable), {{t(E::eri_nperid), w.nuser}, {t(E::eri_naufid), id}, {t(E::eri_tnotify), w.tnotify}});
    }
    // Sent here, also inside a caller's transaction: a refused row fails the run's activities.
    reihen.reset();
    database.flushInserts();
    tx.commit();
}

bool ablageordnerAnlegen(const QString& ordner) {
    if (QFileInfo(ordner).isDir())
        return true;
    frame::setStatusText(QStringLiteral("%1 anlegen").arg(QDir::toNativeSeparators(ordner)));
    QDir().mkpath(ordner);
    // The note holds while the folder is made, not after it.
    frame::setStatusText(QString());
    if (QFileInfo(ordner).isDir())
        return true;
    frame::basemsgbox(QStringLiteral("Verzeichnis %1 konnte nicht angelegt werden!\nBitte prüfen Sie, ob Sie über ausreichend Rechte verfügen!")
                          .arg(QDir::toNativeSeparators(ordner)),
                      frame::IconStop, QStringLiteral(" "));
    meldenKeineKopie();
    return false;
}

QString ohneZeichen(QString text, QStringView zeichen) {
    text.removeIf([zeichen](QChar c) { return zeichen.contains(c); });
    return text.trimmed();
}

bool administrator() {
    const frame::UserSession& u = frame::appContext().user;
    return u.nuserlogin == 1 || u.luseradmin ||
           u.cuserberechtigung.trimmed().compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0;
}

QString dokumentwort(db::DataSession& session, int typ, qint64 nid, qint64 naufid, Belegvorrat* vorrat) {
    QString wort = t("Dokument");
    if (typ == 8000)
        if (const auto b = sitzungsZeile(session, t(mivo::fields::buergschaft::kTable), nid))
            wort = text(*b, mivo::fields::buergschaft::brg_cbelegnr);
    if (einkauf(typ))
        if (const auto b = sitzungsZeile(session, t(mivo::fields::bestell::kTable), nid))
            wort = text(*b, mivo::fields::bestell::bes_nextid);
    if (naufid != 0) {
        const Belegdaten* beleg = vorrat ? vorrat->daten(naufid) : nullptr;
        std::optional<report::Rows> gelesen;
        if (!beleg)
            gelesen = sitzungsZeile(session, t(A::kTable), naufid);
        const report::Rows* a = beleg ? (beleg->kopf.count() > 0 ? &beleg->kopf : nullptr) : (gelesen ? &*gelesen : nullptr);
        if (a)
            for (const char* name : {A::auf_cvorgang, A::auf_cprojnr, A::auf_cfaufnr})
                if (!text(*a, name).isEmpty()) {
                    wort = text(*a, name);
                    break;
                }
    }
    return ohneZeichen(wort, u"'\"!:;\\/?*-");
}

QString ablagedatei(const DruckKontext& k, int typ, qint64 nid, qint64 naufid, const QString& wort, const QDateTime& jetzt) {
    const QString titel = k.cTitel.trimmed();
    const QString stempel = jetzt.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QDir programm(k.print.programFolder);
    QString ordner, name;
    if (in(typ, {9, 10, 11, 13, 14, 51, 777, 12, 19, 9013, 1111, 8000})) {
        QString basis = k.setting(t("ausdrucke")).trimmed();
        if (basis.isEmpty())
            basis = k.setting(t("DocumentPath")).trimmed();
        if (!basis.isEmpty()) {
            basis.replace(QLatin1Char('\\'), QLatin1Char('/'));
            ordner = QDir(basis).filePath(wort + QLatin1Char('/') + titel);
            name = titel + stempel + QLatin1Char('_') + wort;
        } else {
            ordner = programm.filePath(t("Anhänge/AU") + QString::number(naufid));
            name = titel + stempel;
        }
    } else {
        ordner = programm.filePath(t("Dokumente"));
        // Ten characters from the time: an underscore and nine base-36 digits of the milliseconds.
        const QString zeit = QString::number(jetzt.toMSecsSinceEpoch(), 36).right(9).rightJustified(9, QLatin1Char('0'));
        name = QString::number(nid) + QLatin1Char('_') + zeit.toUpper();
    }
    const QString ext = t(".PDF");
    QString datei = QDir(ordner).filePath(name + ext);
    for (int n = 2; QFileInfo::exists(datei); ++n)
        datei = QDir(ordner).filePath(name + QLatin1Char('_') + QString::number(n) + ext);
    return datei;
}

void ablageNachDatensaetzen(Druckfolge& f) {
    DruckKontext& k = f.kontext;
    if (!druckBestaetigt(k) || !f.hatAufid)
        return;
    const int typ = f.dialog.nstatus;
    // The follow-up dialog's cancel is no reason to stop: the activities are written without reminder.
    masters::Wiedervorlage w = vorschlag(k, befehltext::wort(f.eintrag.text, 0));
    if (f.dialog.wiedervorlage)
        if (auto antwort = nachfragen(w))
            w = *antwort;
    const std::optional<Kopie> kopie = k.setting(t("TIFAnlegen")) == QLatin1String("1") ? kopieDerDefinition(f.eintrag) : std::nullopt;
    std::unique_ptr<output::Progress> fortschritt;
    if (output::progressFactory())
        fortschritt = output::progressFactory()->open(QStringLiteral("%1 wird in den Aktivitäten eingetragen").arg(k.cTitel),
                                              int(f.datensaetze.size()));
    int schritt = 0;
    // The copies first, so that the run's read-ahead rows serve them; the activities after them.
    std::vector<Aktivitaet> aktivitaeten;
    aktivitaeten.reserve(f.datensaetze.size());
    for (const GedruckterDatensatz& d : f.datensaetze) {
        if (fortschritt)
            fortschritt->setValue(++schritt);
        if (k.schalter(t("zusammenfassenFuerLieferscheine")) == QLatin1String("1") && d.interneAufid != 0)
            flaggenSchreiben(f.session, t(A::kTable), d.interneAufid, {{t(A::auf_lfrei), true}}, false);
        QString anhang;
        if (kopie) {
            const QString datei = ablagedatei(k, typ, d.interneId, d.interneAufid,
                                              dokumentwort(f.session, typ, d.interneId, d.interneAufid, f.vorrat), QDateTime::currentDateTime());
            if (ablageordnerAnlegen(QFileInfo(datei).path())) {
                frame::setStatusText(t("PDF erstellen"));
                // Claimed before it is written, so that a second copy of the same second takes the next name.
                QFile claim(datei);
                claim.open(QIODevice::WriteOnly | QIODevice::NewOnly);
                claim.close();
                if (kopieSchreiben(f, *kopie, d, datei)) {
                    anhang = QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
                } else {
                    QFile::remove(datei);
                    meldenKeineKopie();
                }
                archivieren(f, d, datei);
            }
        }
        aktivitaeten.push_back({d.interneAufid, d.interneAdrid, einkauf(typ) ? d.interneId : 0, typ == 8000 ? d.interneId : 0, true, anhang});
    }
    frame::setStatusText(t("Aktivität speichern"));
    aktivitaetenSchreiben(f.session, w, aktivitaeten, k.nuserlogin);
    frame::setStatusText(QString());
}

void adressbriefeNachListe(Druckfolge& f) {
    if (f.dialog.nstatus != 1 || f.datensaetze.empty())
        return;
    DruckKontext& k = f.kontext;
    const auto antwort = nachfragen(vorschlag(k, k.cTitel));
    if (!antwort)
        return;
    std::vector<Aktivitaet> aktivitaeten;
    for (const GedruckterDatensatz& d : f.datensaetze)
        aktivitaeten.push_back({0, d.interneId, 0, 0, false, QString()});
    aktivitaetenSchreiben(f.session, *antwort, aktivitaeten, k.nuserlogin);
}

}  // namespace mivo::sales::print
