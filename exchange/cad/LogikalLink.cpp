#include "exchange/cad/LogikalLink.h"

#include "exchange/cad/Wscad.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/outside/Projektdaten.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <map>

namespace mivo::exchange::cad {

namespace D = mivo::fields::auftragdetail;
namespace R = mivo::fields::artikel;

namespace {

const QString kStandardordner = QStringLiteral("C:\\logikal\\");
constexpr int kEditor = 2;             // the function of `logi_IOEExecute` that opens the editor
constexpr int kKontextPosition = 9;    // the position kind of the tree functions
constexpr int kAnmeldeart = 1;

QString n(const char* s) { return QString::fromUtf8(s); }

QString mitEndung(const QString& datei, const char* endung) {
    const QFileInfo f(datei);
    return f.path() + u'/' + f.completeBaseName() + u'.' + n(endung);
}

QString projekt(qint64 aufid) { return getbloborxml(QStringLiteral("logikal\\A%1.orga").arg(aufid)); }

bool costingOn() { return frame::gettestsetting(QStringLiteral("logikaltestset")).trimmed() == u"0"; }

db::Database* datenbank() { return frame::appContext().tenant.database; }

struct Position {
    qint64 aufid = 0;
    double menge = 0;
    QString mlogi;
};
std::optional<Position> positionLesen(qint64 adtid) {
    db::Database* db = datenbank();
    if (!db)
        return std::nullopt;
    QSqlQuery q = db->exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", D::adt_naufid, D::adt_nmenge,
                                       D::adt_mlogi, D::kTable, D::adt_nid) +
                               db->falseLiteral(),
                           {adtid});
    if (!q.next())
        return std::nullopt;
    return Position{q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toString()};
}

QString ersteZeile(const QVariant& v) { return sales::outside::logiZeile(v.toString(), 0).trimmed(); }

// Numbers as plain decimal text; a text column stays as stored.
QString zahltext(const QVariant& v) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? QString::number(d, 'g', 15) : v.toString().trimmed();
}

}  // namespace

QString getbloborxml(const QString& name) {
    if (name.trimmed().isEmpty())
        return frame::appContext().paths.cdefpath;
    return sales::outside::logiPfad(name);
}

QString logiDateiname(qint64 aufid, qint64 adtid) { return QStringLiteral("logikal\\A%1P%2.blb").arg(aufid).arg(adtid); }

QString logiAnsicht() {
    return frame::getsetting(QStringLiteral("logiAnsicht"), QStringLiteral("1")).toString().trimmed() == u"1" ? QStringLiteral("Outside")
                                                                                                             : QStringLiteral("Inside");
}

LogikalLink* logikalLink() { return dynamic_cast<LogikalLink*>(articles::costing::konstruktionsprogramm()); }

LogikalLink::LogikalLink(std::shared_ptr<LogikalBibliothek> bibliothek) : lib_(std::move(bibliothek)) {}

void LogikalLink::setBibliothek(std::shared_ptr<LogikalBibliothek> bibliothek) {
    lib_ = std::move(bibliothek);
    ologicom_ = false;
}

void LogikalLink::init(const QString& ordner) {
    QString o = ordner.trimmed().isEmpty() ? frame::getglobsetting(QStringLiteral("logikalinstall"), kStandardordner).trimmed() : ordner;
    if (o.isEmpty() || frame::appContext().run.lentwicklung)
        o = kStandardordner;
    clogikalpath_ = o;
    lib_->binden(o);
}

void LogikalLink::comBereit() {
    if (!ologicom_)
        ologicom_ = lib_->comErzeugen();
}

bool LogikalLink::login() {
    QDir(frame::appContext().paths.cdefpath).mkpath(QStringLiteral("logikal"));
    lib_->setApplication();
    const int angemeldet = lib_->isLoggedIn();
    comBereit();
    if (ologicom_ && angemeldet < 1) {
        lib_->setPath(clogikalpath_);
        lib_->setLanguage(kAnmeldeart);
        ologicom_ = lib_->comErzeugen();
        if (ologicom_) {
            lib_->setpath(clogikalpath_);
            const QString benutzer = frame::getsetting(QStringLiteral("logiUsername"), QString()).toString().trimmed();
            if (benutzer.isEmpty())
                lib_->login(kAnmeldeart);
            else
                lib_->loginuser(kAnmeldeart, benutzer, frame::getsetting(QStringLiteral("logiPasswort"), QString()).toString());
        }
    }
    if (!ologicom_) {
        frame::basemsgbox(QStringLiteral("Logikal Klasse nicht registriert!"), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    return true;
}

void LogikalLink::logout() {
    init();
    if (lib_->isLoggedIn() > 0)
        lib_->logOut();
}

bool LogikalLink::anmelden() {
    init();
    return login();
}

void LogikalLink::abmelden() {
    if (ologicom_)
        lib_->logout();
}

void LogikalLink::programmende() {
    logout();
    ologicom_ = false;
}

qint64 LogikalLink::poBegin(int jobArt) { return lib_->poBegin(jobArt); }
void LogikalLink::poSetObjName(qint64 job, const QString& name) { lib_->poSetObjName(job, name); }
void LogikalLink::poSetAdress(qint64 job, const QStringList& adresse) { lib_->poSetAdress(job, adresse); }
void LogikalLink::poAddPosF(qint64 job, const QString& datei, const QString& position, int a, int b) {
    lib_->poAddPosF(job, datei, position, a, b);
}
void LogikalLink::poSetStrParam(qint64 job, const QString& name, const QString& wert) { lib_->poSetStrParam(job, name, wert); }
void LogikalLink::poExecute(qint64 job, int modus) { lib_->poExecute(job, modus); }
void LogikalLink::poExecuteCNC(qint64 job, int modus) { lib_->poExecuteCNC(job, modus); }
void LogikalLink::poExecuteIntersection(qint64 job, int modus) { lib_->poExecuteIntersection(job, modus); }
void LogikalLink::poEnd(qint64 job) { lib_->poEnd(job); }
int LogikalLink::reportTypAnzahl() { return lib_->poGetTypeCount(); }
int LogikalLink::reportTyp(int index) { return lib_->poGetType(index); }
QString LogikalLink::reportName(int index) {
    comBereit();
    return ologicom_ ? lib_->getname(index) : QString();
}
QString LogikalLink::typName(int typ) { return bufferText(lib_->poGetTypeName(typ)); }
void LogikalLink::poSetObjDataF(qint64 job, const QString& datei) { lib_->poSetObjDataF(job, datei); }
void LogikalLink::poGetObjDataF(qint64 job, const QString& datei) { lib_->poGetObjDataF(job, datei); }
void LogikalLink::addPosWEx(qint64 job, const QString& blob, const QString& id, int a, bool b) {
    comBereit();
    if (ologicom_)
        lib_->addPosWEx(job, blob, id, a, b);
}
void LogikalLink::setPara(qint64 job, const QString& modus, const QString& guid) {
    comBereit();
    if (ologicom_)
        lib_->setPara(job, modus, guid);
}
void LogikalLink::getPosF(qint64 job, int index, const QString& blob) {
    comBereit();
    if (ologicom_)
        lib_->getPosF(job, index, blob);
}
void LogikalLink::getProjektInfo(qint64 job, const QString& datei) {
    comBereit();
    if (ologicom_)
        lib_->getProjektInfo(job, datei);
}
int LogikalLink::programsExecuteObj(qint64 job, int objekt) {
    comBereit();
    return ologicom_ ? lib_->programsExecuteObj(job, objekt) : 0;
}
bool LogikalLink::projectBlobHasChanged(qint64 job) {
    comBereit();
    return ologicom_ && lib_->projectBlobHasChanged(job);
}
void LogikalLink::poAddPosFEx(qint64 job, const QString& blob, const QString& position, const QString& text, int a, double menge) {
    lib_->poAddPosFEx(job, blob, position, text, a, menge);
}
void LogikalLink::poGetLOBFile(qint64 job, const QString& datei, int modus) { lib_->poGetLOBFile(job, datei, modus); }
qint64 LogikalLink::ioeInit() { return lib_->ioeInit(); }
void LogikalLink::ioeSetObjDataF(qint64 handle, const QString& datei) { lib_->poSetObjDataF(handle, datei); }
void LogikalLink::ioeNewPosition(qint64 handle, int typ) { lib_->ioeNewPosition(handle, typ); }
int LogikalLink::ioeExecute(qint64 handle, int funktion) { return lib_->ioeExecute(handle, funktion); }
void LogikalLink::ioeGetReturnF(qint64 handle, const QString& blob, const QString& xml) { lib_->ioeGetReturnF(handle, blob, xml); }
void LogikalLink::ioeDone(qint64 handle) { lib_->ioeDone(handle); }
bool LogikalLink::druckPos(const QString& blob, const QString& daten, double menge, qint64 adtid, const QString& objektdaten) {
    comBereit();
    return ologicom_ && lib_->druckPos(blob, daten, menge, adtid, objektdaten);
}
void LogikalLink::exportExecuteEx(qint64 job, int a, int b, const QString& datei) { lib_->exportExecuteEx(job, a, b, datei); }
QString LogikalLink::getreport() {
    comBereit();
    return ologicom_ ? lib_->getreport() : QString();
}
void LogikalLink::setBlob(const QString& objektdaten, const QString& blob) {
    comBereit();
    if (ologicom_)
        lib_->setBlob(objektdaten, blob);
}

QString LogikalLink::projektinfo(qint64 aufid) {
    init();
    const QString p = projekt(aufid);
    const QString info2 = mitEndung(p, "info2"), info = mitEndung(p, "info");
    bool bereit = true;
    if (lib_->isLoggedIn() == 0 || !ologicom_)
        bereit = login();
    // Without the program the information stored earlier is still handed on.
    if (bereit) {
        const qint64 h = lib_->ioeInit();
        lib_->poSetObjDataF(h, p);
        lib_->getProjektInfo(h, info2);
        lib_->ioeDone(h);
        if (!QFileInfo::exists(info) && QFileInfo::exists(info2))
            QFile::copy(info2, info);
    }
    return QFileInfo::exists(info) ? info : QString();
}

std::optional<LogikalLink::Positionsdaten> LogikalLink::positionsdaten(const QString& datei) {
    QString fehler;
    auto el = mdbTabelle(datei, QStringLiteral("Elevations"), fehler);
    if (!el)
        return std::nullopt;
    auto ins = mdbTabelle(datei, QStringLiteral("Insertions"), fehler);
    if (!ins)
        return std::nullopt;
    return Positionsdaten{std::move(*el), std::move(*ins)};
}

QString LogikalLink::beschreibung(const Positionsdaten& daten) {
    if (daten.elevations.empty())
        return {};
    // Insertions of types 1 and 3 by type: their count and the text of the last of them.
    std::map<int, std::pair<int, QString>> gruppen;
    for (const QVariantMap& z : daten.insertions) {
        const int typ = z.value(QStringLiteral("typenr")).toInt();
        if (typ != 1 && typ != 3)
            continue;
        auto& [anzahl, text] = gruppen[typ];
        ++anzahl;
        text = ersteZeile(z.value(QStringLiteral("description")));
    }
    QString teile;
    for (const auto& [typ, g] : gruppen) {
        if (!teile.isEmpty())
            teile += QStringLiteral("und ");
        teile += QStringLiteral("%1 x %2 ").arg(g.first).arg(g.second);
    }
    const QVariantMap& e = daten.elevations.front();
    const auto feld = [&](const char* name) { return e.value(n(name)); };
    QString r = ersteZeile(feld("autodescription")) + u' ' + zahltext(feld("width_output")) + ersteZeile(feld("width_unit")) +
                QStringLiteral(" x ") + zahltext(feld("height_output")) + ersteZeile(feld("height_unit")) + QStringLiteral(", bestehend aus ") +
                teile;
    if (const QString serie = ersteZeile(feld("systemlongname")); !serie.isEmpty())
        r += QStringLiteral("\rProfilserie: ") + serie;
    if (const QString farbe = ersteZeile(feld("colorbase")); !farbe.isEmpty())
        r += QStringLiteral("\rOberflächen: \r") + farbe;
    return r;
}

void LogikalLink::stuecklisteUebernehmen(bool kalkuliert, qint64 adtid, qint64 artid, const QString& daten) {
    const QString form = kalkuliert ? QStringLiteral("logikalimport_3") : QStringLiteral("logikalimport_2");
    if (!nav::entryFormRegistered(form)) {
        frame::nichtVerfuegbar(form, QStringLiteral("Import aus der Positionsdatei nicht verfügbar"), frame::IconExclamation,
                               QStringLiteral("mivo"));
        return;
    }
    nav::openEntryForm({form, {adtid, artid, daten}, true});
}

void LogikalLink::newPos(qint64 adtid, int art, bool& kalkuliert) {
    const std::optional<Position> pos = positionLesen(adtid);
    if (!pos) {
        frame::basemsgbox(QStringLiteral("Die Position %1 gibt es nicht.").arg(adtid), frame::IconExclamation, QStringLiteral("mivo"));
        return;
    }
    const qint64 h = lib_->ioeInit();
    const QString blob = getbloborxml(logiDateiname(pos->aufid, adtid));
    const QString daten = mitEndung(blob, "mdb");
    const QString p = projekt(pos->aufid);
    lib_->poSetObjDataF(h, p);
    lib_->poSetStrParam(h, QStringLiteral("VIEW"), logiAnsicht());
    lib_->ioeNewPosition(h, art > 0 ? art : 1);
    lib_->ioeExecute(h, kEditor);
    lib_->ioeGetReturnF(h, blob, daten);
    lib_->poGetObjDataF(h, p);
    lib_->ioeDone(h);
    comBereit();
    if (costingOn() && ologicom_)
        kalkuliert = lib_->druckPos(blob, daten, pos->menge, adtid, p);
    // Without both files the position stays a plain one.
    if (!QFileInfo::exists(blob) || !QFileInfo::exists(daten))
        return;
    db::DataSession s(*datenbank());
    s.updateWhere(n(D::kTable), {{n(D::adt_mlogi), blob + u'\r' + daten}}, db::sqlText(u"{} = ?", D::adt_nid), {adtid});
}

int LogikalLink::pos(qint64 adtid, bool& kalkuliert) {
    const std::optional<Position> pos = positionLesen(adtid);
    if (!pos) {
        frame::basemsgbox(QStringLiteral("Die Position %1 gibt es nicht.").arg(adtid), frame::IconExclamation, QStringLiteral("mivo"));
        return 0;
    }
    const qint64 h = lib_->ioeInit();
    const QString p = projekt(pos->aufid);
    lib_->poSetObjDataF(h, p);
    const QString blob = getbloborxml(sales::outside::logiZeile(pos->mlogi, 0));
    const QString daten = getbloborxml(sales::outside::logiZeile(pos->mlogi, 1));
    lib_->ioeSetPositionF(h, blob);
    lib_->poSetStrParam(h, QStringLiteral("VIEW"), logiAnsicht());
    const int r = lib_->ioeExecute(h, kEditor);
    if (r != 0) {
        try {
            lib_->ioeGetReturnF(h, blob, daten);
            lib_->poGetObjDataF(h, p);
        } catch (...) {
            // An editor result that cannot be taken back leaves the files as they were.
        }
    }
    lib_->ioeDone(h);
    comBereit();
    if (costingOn() && r != 0 && ologicom_)
        kalkuliert = lib_->druckPos(blob, daten, pos->menge, adtid, p);
    return r;
}

bool LogikalLink::kontext(const Kontextauswahl& a, int funktion, int modus, bool, bool zurueck) {
    if (a.aufid <= 0 || a.positionen.empty())
        return false;
    comBereit();
    const qint64 h = lib_->ioeInit();
    const QString p = projekt(a.aufid);
    lib_->poSetObjDataF(h, p);
    const QString blob = a.aktuellBlob;
    const QString daten = mitEndung(blob, "mdb");
    if (ologicom_)
        lib_->setBlob(p, blob);
    lib_->poSetObjDataF(h, p);
    lib_->ioeNewPosition(h, kKontextPosition);
    int r = 0;
    if (modus == 0 || modus == -1) {
        lib_->ioeSetPositionF(h, blob);
        if (modus == -1 && ologicom_)
            for (const KontextPosition& k : a.positionen)
                lib_->addposioexw(h, k.guid.trimmed(), k.blob);
        r = lib_->ioeExecute(h, funktion);
    }
    if (r != 0) {
        lib_->ioeGetReturnF(h, blob, daten);
        lib_->poGetObjDataF(h, p);
    }
    lib_->ioeDone(h);
    if (modus == 1 || modus == 2) {
        const KontextPosition& erste = a.positionen.front();
        const qint64 h2 = lib_->poBegin(modus);
        lib_->poSetObjDataF(h2, p);
        if (ologicom_)
            lib_->addPosWEx(h2, blob, QString::number(erste.nid), erste.menge, true);
        if (modus == 1)
            lib_->poExecuteCNC(h2, 1);
        else
            lib_->poExecuteIntersection(h2, 1);
        lib_->poEnd(h2);
    }
    if (modus == -1 || (zurueck && r != 0)) {
        db::Database* db = datenbank();
        for (const KontextPosition& k : a.positionen) {
            const QString dr = mitEndung(k.blob, "mdb");
            const QVariant art = db ? db->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", R::art_nid, R::kTable,
                                                              R::art_nadtid) +
                                                     db->falseLiteral() + db::sqlText(u" ORDER BY {}", R::art_nid),
                                                 {k.nid})
                                    : QVariant();
            if (!art.isValid() || art.isNull() || art.toLongLong() == 0)
                continue;
            const bool lauf = modus == 0 ? ologicom_ && lib_->druckPos(k.blob, dr, 1, k.nid, p) : true;
            if (lauf)
                stuecklisteUebernehmen(true, k.nid, art.toLongLong(), dr);
        }
    }
    return true;
}

}  // namespace mivo::exchange::cad
