/*
 * Stands in for the construction program by turning the calls it receives into text lines and
 * handing back prepared answers. The overrides first pass through `rufe`, which appends to
 * `aufrufe`, so the list shows the order in which a run called the library. Return values come
 * from `antwort` or, for values picked by index or type, straight from `antworten`; handles come
 * from `naechsterHandle`. Calls that would produce output files write small placeholders while
 * `dateienSchreiben` is set, so that code reading them afterwards finds something on disk.
 */
#include "exchange/cad/LogikalAufzeichnung.h"

#include "frame/core/AppContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::exchange::cad {

namespace {
// Callers holding an `int` cast it to qint64 first: a plain `int` converts equally well to both
// overloads, and the call would be ambiguous.
QString zahl(qint64 z) { return QString::number(z); }
// Fifteen significant digits keep a quantity such as 0.1 as "0.1", without the binary tail that
// seventeen digits would show.
QString zahl(double z) { return QString::number(z, 'g', 15); }
QString wahr(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

// Makes recorded lines independent of where the program folder lies. With the folder `/p/logi`,
// `/p/logi/tmp/a.txt` becomes `tmp/a.txt`; a path elsewhere, or any path while no folder is set,
// stays as given.
QString LogikalAufzeichnung::datei(const QString& pfad) {
    const QString programm = frame::appContext().paths.cdefpath;
    // Both sides are cleaned so that a trailing slash or `..` does not spoil the comparison. The
    // added slash keeps a sibling such as `/p/logi2/a.txt` from counting as inside `/p/logi`.
    if (!programm.isEmpty() && QDir::cleanPath(pfad).startsWith(QDir::cleanPath(programm) + u'/'))
        return QDir(programm).relativeFilePath(pfad);
    return pfad;
}

// Creates the folder too, so a test need not prepare it. An existing file is overwritten; one that
// cannot be opened is passed over silently.
void LogikalAufzeichnung::schreiben(const QString& pfad) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write("aufgezeichnet");
}

// The arguments are joined as they are, without quoting: a handle of 7 gives `logi_IOEDone(7)`,
// and a comma inside a text looks like a separator.
void LogikalAufzeichnung::rufe(const char* name, const QStringList& args) {
    aufrufe << QString::fromLatin1(name) + u'(' + args.join(QStringLiteral(", ")) + u')';
}

// A script of {0, 1} answers 0, then 1 on the second call and on later ones. A name with an empty
// list counts as unscripted and gets `sonst`.
QVariant LogikalAufzeichnung::antwort(const QString& name, const QVariant& sonst) {
    auto it = antworten.find(name);
    if (it == antworten.end() || it->isEmpty())
        return sonst;
    return it->size() > 1 ? it->takeFirst() : it->first();
}

void LogikalAufzeichnung::binden(const QString& ordner) { rufe("binden", {ordner}); }
// The attempt is recorded even when `comRegistriert` makes it fail.
bool LogikalAufzeichnung::comErzeugen() {
    rufe("CreateObject");
    return comRegistriert;
}
void LogikalAufzeichnung::setApplication() { rufe("logi_SetApplication"); }
// Unscripted, the program counts as logged in; a test of the login path has to script a 0.
int LogikalAufzeichnung::isLoggedIn() {
    rufe("logi_IsLoggedIn");
    return antwort(QStringLiteral("logi_IsLoggedIn"), 1).toInt();
}
void LogikalAufzeichnung::setPath(const QString& ordner) { rufe("logi_SetPath", {ordner}); }
void LogikalAufzeichnung::setLanguage(int sprache) { rufe("logi_SetLanguage", {zahl(qint64(sprache))}); }
void LogikalAufzeichnung::logOut() { rufe("logi_LogOut"); }

// The handle is not advanced, so repeated calls return the same number. `poBegin` returns one
// more: with the default of 7, lines of this session carry 7 and those of the other 8.
qint64 LogikalAufzeichnung::ioeInit() {
    rufe("logi_IOEInit");
    return naechsterHandle;
}
void LogikalAufzeichnung::ioeNewPosition(qint64 h, int art) { rufe("logi_IOENewPosition", {zahl(h), zahl(qint64(art))}); }
void LogikalAufzeichnung::ioeSetPositionF(qint64 h, const QString& blob) { rufe("logi_IOESetPositionF", {zahl(h), datei(blob)}); }
int LogikalAufzeichnung::ioeExecute(qint64 h, int funktion) {
    rufe("logi_IOEExecute", {zahl(h), zahl(qint64(funktion))});
    return antwort(QStringLiteral("logi_IOEExecute"), 1).toInt();
}
// The call is recorded before the files are written, and both get the same fixed content.
void LogikalAufzeichnung::ioeGetReturnF(qint64 h, const QString& blob, const QString& daten) {
    rufe("logi_IOEGetReturnF", {zahl(h), datei(blob), datei(daten)});
    if (dateienSchreiben) {
        schreiben(blob);
        schreiben(daten);
    }
}
void LogikalAufzeichnung::ioeDone(qint64 h) { rufe("logi_IOEDone", {zahl(h)}); }

qint64 LogikalAufzeichnung::poBegin(int art) {
    rufe("logi_POBegin", {zahl(qint64(art))});
    return naechsterHandle + 1;
}
void LogikalAufzeichnung::poSetObjDataF(qint64 h, const QString& d) { rufe("logi_POSetObjDataF", {zahl(h), datei(d)}); }
void LogikalAufzeichnung::poGetObjDataF(qint64 h, const QString& d) { rufe("logi_POGetObjDataF", {zahl(h), datei(d)}); }
void LogikalAufzeichnung::poSetStrParam(qint64 h, const QString& name, const QString& wert) {
    rufe("logi_POSetStrParam", {zahl(h), name, wert});
}
void LogikalAufzeichnung::poSetObjName(qint64 h, const QString& text) { rufe("logi_POSetObjName", {zahl(h), text}); }
// The handle goes in front of the address texts, which are passed on without checking their
// number.
void LogikalAufzeichnung::poSetAdress(qint64 h, const QStringList& neun) { rufe("logi_POSetAdress", QStringList{zahl(h)} + neun); }
void LogikalAufzeichnung::poAddPosF(qint64 h, const QString& blob, const QString& position, int a, int b) {
    rufe("logi_POAddPosF", {zahl(h), datei(blob), position, zahl(qint64(a)), zahl(qint64(b))});
}
void LogikalAufzeichnung::poAddPosFEx(qint64 h, const QString& blob, const QString& position, const QString& text, int a, double menge) {
    rufe("logi_POAddPosFEx", {zahl(h), datei(blob), position, text, zahl(qint64(a)), zahl(menge)});
}
void LogikalAufzeichnung::poGetLOBFile(qint64 h, const QString& d, int modus) {
    rufe("logi_POGetLOBFile", {zahl(h), datei(d), zahl(qint64(modus))});
}
void LogikalAufzeichnung::poExecute(qint64 h, int modus) { rufe("logi_POExecute", {zahl(h), zahl(qint64(modus))}); }
void LogikalAufzeichnung::poExecuteCNC(qint64 h, int modus) { rufe("logi_POExecuteCNC", {zahl(h), zahl(qint64(modus))}); }
void LogikalAufzeichnung::poExecuteIntersection(qint64 h, int modus) {
    rufe("logi_POExecuteIntersection", {zahl(h), zahl(qint64(modus))});
}
int LogikalAufzeichnung::poGetTypeCount() {
    rufe("logi_POGetTypeCount");
    return antwort(QStringLiteral("logi_POGetTypeCount"), 0).toInt();
}
// Reads the list without consuming it, unlike `antwort`, so indexes may be asked repeatedly and in
// any order. With {4, 9}, index 1 gives 9 and index 2, past the end, gives 2.
int LogikalAufzeichnung::poGetType(int index) {
    rufe("logi_POGetType", {zahl(qint64(index))});
    // Scripted as a list of type numbers by index; without one the index itself.
    const QList<QVariant> typen = antworten.value(QStringLiteral("logi_POGetType"));
    return index >= 0 && index < typen.size() ? typen.at(index).toInt() : index;
}
// Imitates the fixed name buffer: name, zero byte and filler add up to 201 bytes for names of up
// to 200 characters. The `x` filler exposes a reader that does not stop at the zero byte, as
// `bufferText` does.
QByteArray LogikalAufzeichnung::poGetTypeName(int typ) {
    rufe("logi_POGetTypeName", {zahl(qint64(typ))});
    // Scripted as "type=name" entries; the buffer is the name, a zero byte and filler.
    for (const QVariant& v : antworten.value(QStringLiteral("logi_POGetTypeName"))) {
        // Section 1 to the end is the name, so "3=A=B" gives type 3 the name "A=B".
        const QString e = v.toString();
        if (e.section(u'=', 0, 0).toInt() == typ)
            return e.section(u'=', 1).toLatin1() + QByteArray(1, '\0') + QByteArray(200 - e.section(u'=', 1).size(), 'x');
    }
    // An unknown type gets a buffer of zero bytes, which `bufferText` reads as an empty name.
    return QByteArray(201, '\0');
}
void LogikalAufzeichnung::exportExecuteEx(qint64 h, int a, int b, const QString& d) {
    rufe("logi_ExportExecuteEx", {zahl(h), zahl(qint64(a)), zahl(qint64(b)), datei(d)});
}
void LogikalAufzeichnung::poEnd(qint64 h) { rufe("logi_POEnd", {zahl(h)}); }

void LogikalAufzeichnung::setpath(const QString& ordner) { rufe("setpath", {ordner}); }
void LogikalAufzeichnung::login(int art) { rufe("login", {zahl(qint64(art))}); }
// The password never reaches the record: a given one appears as `***`, an empty one stays empty,
// so a test can still tell the two apart.
void LogikalAufzeichnung::loginuser(int art, const QString& benutzer, const QString& passwort) {
    rufe("loginuser", {zahl(qint64(art)), benutzer, passwort.isEmpty() ? QString() : QStringLiteral("***")});
}
void LogikalAufzeichnung::logout() { rufe("logout"); }
void LogikalAufzeichnung::setBlob(const QString& projekt, const QString& blob) { rufe("setBlob", {datei(projekt), datei(blob)}); }
void LogikalAufzeichnung::addposioexw(qint64 h, const QString& guid, const QString& blob) {
    rufe("addposioexw", {zahl(h), guid, datei(blob)});
}
void LogikalAufzeichnung::addPosWEx(qint64 h, const QString& blob, const QString& id, double menge, bool b) {
    rufe("addPosWEx", {zahl(h), datei(blob), id, zahl(menge), wahr(b)});
}
// Of the three paths just `daten` is written, and that happens whatever answer is scripted.
bool LogikalAufzeichnung::druckPos(const QString& blob, const QString& daten, double menge, qint64 adtid, const QString& projekt) {
    rufe("druckPos", {datei(blob), datei(daten), zahl(menge), zahl(adtid), datei(projekt)});
    if (dateienSchreiben)
        schreiben(daten);
    return antwort(QStringLiteral("druckPos"), true).toBool();
}
// The scripted text becomes the file's content. An answer is used up just when the file is really
// opened; the folder must exist, since this does not go through `schreiben`.
void LogikalAufzeichnung::getProjektInfo(qint64 h, const QString& d) {
    rufe("GetProjektInfo", {zahl(h), datei(d)});
    if (dateienSchreiben) {
        QFile f(d);
        if (f.open(QIODevice::WriteOnly))
            f.write(antwort(QStringLiteral("GetProjektInfo"), QStringLiteral("<PROJECT/>")).toString().toUtf8());
    }
}
QString LogikalAufzeichnung::getreport() {
    rufe("getreport");
    return antwort(QStringLiteral("getreport"), QString()).toString();
}
// Picked by index like `poGetType`, but an index outside the list gives an empty name.
QString LogikalAufzeichnung::getname(int index) {
    rufe("getname", {zahl(qint64(index))});
    const QList<QVariant> namen = antworten.value(QStringLiteral("getname"));
    return index >= 0 && index < namen.size() ? namen.at(index).toString() : QString();
}
void LogikalAufzeichnung::setPara(qint64 h, const QString& modus, const QString& guid) { rufe("setPara", {zahl(h), modus, guid}); }
void LogikalAufzeichnung::getPosF(qint64 h, int index, const QString& blob) { rufe("getPosF", {zahl(h), zahl(qint64(index)), datei(blob)}); }
int LogikalAufzeichnung::programsExecuteObj(qint64 h, int objekt) {
    rufe("programsExecuteObj", {zahl(h), zahl(qint64(objekt))});
    return antwort(QStringLiteral("programsExecuteObj"), 0).toInt();
}
bool LogikalAufzeichnung::projectBlobHasChanged(qint64 h) {
    rufe("projectBlobHasChanged", {zahl(h)});
    return antwort(QStringLiteral("projectBlobHasChanged"), false).toBool();
}

}  // namespace mivo::exchange::cad
