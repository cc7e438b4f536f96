#pragma once

#include "exchange/cad/LogikalBibliothek.h"

#include <QHash>
#include <QList>
#include <QVariant>

namespace mivo::exchange::cad {

// The library as the tests drive it: every call is kept as one line, "name(arg, arg)", with
// files below the program folder written relative to it; the answers come from a script per
// function name (the first answer is taken and removed, the last one stays), else from the
// fallbacks below. `logi_IOEGetReturnF` and `druckPos` write the files they are given when
// `dateienSchreiben` is set, as the program does.
class LogikalAufzeichnung : public LogikalBibliothek {
public:
    QStringList aufrufe;
    QHash<QString, QList<QVariant>> antworten;
    bool comRegistriert = true;
    bool dateienSchreiben = true;
    int naechsterHandle = 7;

    void binden(const QString& ordner) override;
    bool comErzeugen() override;
    void setApplication() override;
    int isLoggedIn() override;
    void setPath(const QString& ordner) override;
    void setLanguage(int sprache) override;
    void logOut() override;
    qint64 ioeInit() override;
    void ioeNewPosition(qint64 h, int art) override;
    void ioeSetPositionF(qint64 h, const QString& blob) override;
    int ioeExecute(qint64 h, int funktion) override;
    void ioeGetReturnF(qint64 h, const QString& blob, const QString& daten) override;
    void ioeDone(qint64 h) override;
    qint64 poBegin(int art) override;
    void poSetObjDataF(qint64 h, const QString& datei) override;
    void poGetObjDataF(qint64 h, const QString& datei) override;
    void poSetStrParam(qint64 h, const QString& name, const QString& wert) override;
    void poSetObjName(qint64 h, const QString& text) override;
    void poSetAdress(qint64 h, const QStringList& neunTexte) override;
    void poAddPosF(qint64 h, const QString& blob, const QString& position, int a, int b) override;
    void poAddPosFEx(qint64 h, const QString& blob, const QString& position, const QString& text, int a, double menge) override;
    void poGetLOBFile(qint64 h, const QString& datei, int modus) override;
    void poExecute(qint64 h, int modus) override;
    void poExecuteCNC(qint64 h, int modus) override;
    void poExecuteIntersection(qint64 h, int modus) override;
    int poGetTypeCount() override;
    int poGetType(int index) override;
    QByteArray poGetTypeName(int typ) override;
    void exportExecuteEx(qint64 h, int a, int b, const QString& datei) override;
    void poEnd(qint64 h) override;
    void setpath(const QString& ordner) override;
    void login(int art) override;
    void loginuser(int art, const QString& benutzer, const QString& passwort) override;
    void logout() override;
    void setBlob(const QString& projekt, const QString& blob) override;
    void addposioexw(qint64 h, const QString& guid, const QString& blob) override;
    void addPosWEx(qint64 h, const QString& blob, const QString& id, double menge, bool b) override;
    bool druckPos(const QString& blob, const QString& daten, double menge, qint64 adtid, const QString& projekt) override;
    void getProjektInfo(qint64 h, const QString& datei) override;
    QString getreport() override;
    QString getname(int index) override;
    void setPara(qint64 h, const QString& modus, const QString& guid) override;
    void getPosF(qint64 h, int index, const QString& blob) override;
    int programsExecuteObj(qint64 h, int objekt) override;
    bool projectBlobHasChanged(qint64 h) override;

private:
    void rufe(const char* name, const QStringList& args = {});
    QVariant antwort(const QString& name, const QVariant& sonst);
    static QString datei(const QString& pfad);
    static void schreiben(const QString& pfad);
};

}  // namespace mivo::exchange::cad
