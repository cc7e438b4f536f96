#include "app/OfficeTemplateCommands.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/Subsystems.h"
#include "frame/procs/WebLinks.h"
#include "office/documents/Officevorlage.h"
#include "office/forms/SerbriefStart.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "sales/postcosting/Nachkalkdienste.h"

#include <QDir>
#include <QUrl>

namespace mivo::app {

namespace {

namespace D = office::documents;

QString argText(const expr::CallContext& call, std::size_t i) {
    return i < call.args.size() && call.args[i].isText() ? call.args[i].asText() : QString();
}
qint64 argZahl(const expr::CallContext& call, std::size_t i) {
    return i < call.args.size() && call.args[i].isNumber() ? call.args[i].asDecimal().toInt64().value_or(0) : 0;
}
bool argLogisch(const expr::CallContext& call, std::size_t i) { return i < call.args.size() && call.args[i].isLogical() && call.args[i].asBool(); }

// A template path of the print dialog ("vorlagen\<type text>\<file>") lies below the program folder.
QString vorlagenpfad(QString pfad) {
    pfad.replace(u'\\', u'/');
    if (pfad.isEmpty() || QDir::isAbsolutePath(pfad))
        return pfad;
    return QDir(frame::appContext().paths.cdefpath).filePath(pfad);
}

D::OfficeDienste dienste(db::DataSession& session) {
    D::OfficeDienste d;
    d.umsatzzeitraum = [](QDate& von, QDate& bis) {
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("umsaetze"), {}, antwort) || antwort.value(QStringLiteral("labort")).toBool())
            return false;
        von = antwort.value(QStringLiteral("dvon")).toDate();
        bis = antwort.value(QStringLiteral("dbis")).toDate();
        return von.isValid() && bis.isValid();
    };
    d.nachkalkulation = [&session](qint64 aufid, QHash<QString, double>& summen) {
        const auto& nachkalk = sales::postcosting::nachkalkDienste().nachkalk;
        if (!nachkalk || aufid == 0)
            return;
        sales::postcosting::NachkalkAufruf aufruf;
        aufruf.nid = aufid;
        const auto e = nachkalk(session, aufruf);
        if (!e)
            return;
        const auto& s = e->summen;
        const std::pair<const char*, const db::Decimal*> werte[] = {
            {"nistzeit", &s.nistzeit},     {"nistlohn", &s.nistlohn},     {"nistmat", &s.nistmat},       {"nistfremd", &s.nistfremd},
            {"nsolllohn", &s.nsolllohn},   {"nsollfremd", &s.nsollfremd}, {"nsolllohn2", &s.nsolllohn2}, {"nsollrueck", &s.nsollrueck},
            {"nsollmasch", &s.nsollmasch}, {"nsollsonst", &s.nsollsonst}, {"nsollzeit2", &s.nsollzeit2}, {"nsollmat", &s.nsollmat}};
        for (const auto& [name, wert] : werte)
            summen.insert(QString::fromLatin1(name), wert->toDouble());
    };
    d.zeigen = [](const QString& datei) { return frame::openUrl(QUrl::fromLocalFile(datei)); };
    d.briefAblage = [](const QString& datei, qint64 adrid, qint64 aufid, qint64 besid) {
        office::forms::briefBearbeitungZeigen(entryFormSetup(QStringLiteral("serbrief_ende"), 0), datei, adrid, aufid, besid);
    };
    return d;
}

expr::Value officeBefehl(const expr::CallContext& call) {
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    if (!lauf) {
        sales::print::dienstFehlt("office");
        call.variables.set(QStringLiteral("labort"), true);
        return expr::Value(false);
    }
    D::OfficeAufruf a;
    a.cfile = vorlagenpfad(argText(call, 0));
    a.nstatus = int(argZahl(call, 1));
    a.nid = argZahl(call, 2);
    a.nart = int(argZahl(call, 3));
    a.lprint = argLogisch(call, 4);
    a.ctargetfile = argText(call, 5);
    a.lkeinenachkalkulation = argLogisch(call, 6);
    db::DataSession& session = lauf->session;
    const D::OfficeQuellen quellen{session.cursor(QStringLiteral("curerg")), session.cursor(QStringLiteral("curoffice")),
                                   session.cursor(QStringLiteral("curadt"))};
    const D::OfficeErgebnis e = D::office(session, a, quellen, dienste(session));
    if (!e.ok)  // nothing was made: no follow-ups
        call.variables.set(QStringLiteral("labort"), true);
    return expr::Value(e.ok);
}

}  // namespace

void registerOfficeTemplateCommands() {
    sales::print::druckbefehle().registerRoutine(QStringLiteral("office"), officeBefehl);
}

}  // namespace mivo::app
