#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace mivo::exchange::cad {

// The construction program's library (`logi_` functions) and its automation object (COM
// methods), one call each. This class itself is the library as this system finds it where the
// program is not installed (it runs only on Windows): the automation class cannot be created,
// the functions do nothing and answer 0, handles are 0. An installation's adapter and the
// recording adapter of the tests override it.
class LogikalBibliothek {
public:
    virtual ~LogikalBibliothek() = default;

    // Binds the library of the install folder; repeated calls rebind.
    virtual void binden(const QString& /*ordner*/) {}
    // Creates the automation object anew; false when its class is not registered.
    virtual bool comErzeugen() { return false; }

    virtual void setApplication() {}
    virtual int isLoggedIn() { return 0; }
    virtual void setPath(const QString& /*ordner*/) {}
    virtual void setLanguage(int /*sprache*/) {}
    virtual void logOut() {}

    virtual qint64 ioeInit() { return 0; }
    virtual void ioeNewPosition(qint64 /*h*/, int /*art*/) {}
    virtual void ioeSetPositionF(qint64 /*h*/, const QString& /*blob*/) {}
    virtual int ioeExecute(qint64 /*h*/, int /*funktion*/) { return 0; }
    virtual void ioeGetReturnF(qint64 /*h*/, const QString& /*blob*/, const QString& /*daten*/) {}
    virtual void ioeDone(qint64 /*h*/) {}

    virtual qint64 poBegin(int /*art*/) { return 0; }
    virtual void poSetObjDataF(qint64 /*h*/, const QString& /*datei*/) {}
    virtual void poGetObjDataF(qint64 /*h*/, const QString& /*datei*/) {}
    virtual void poSetStrParam(qint64 /*h*/, const QString& /*name*/, const QString& /*wert*/) {}
    virtual void poSetObjName(qint64 /*h*/, const QString& /*text*/) {}
    virtual void poSetAdress(qint64 /*h*/, const QStringList& /*neunTexte*/) {}
    virtual void poAddPosF(qint64 /*h*/, const QString& /*blob*/, const QString& /*position*/, int /*a*/, int /*b*/) {}
    virtual void poAddPosFEx(qint64 /*h*/, const QString& /*blob*/, const QString& /*position*/, const QString& /*text*/, int /*a*/,
                             double /*menge*/) {}
    virtual void poGetLOBFile(qint64 /*h*/, const QString& /*datei*/, int /*modus*/) {}
    virtual void poExecute(qint64 /*h*/, int /*modus*/) {}
    virtual void poExecuteCNC(qint64 /*h*/, int /*modus*/) {}
    virtual void poExecuteIntersection(qint64 /*h*/, int /*modus*/) {}
    virtual int poGetTypeCount() { return 0; }
    virtual int poGetType(int /*index*/) { return 0; }
    // The name buffer of 201 bytes as the library filled it.
    virtual QByteArray poGetTypeName(int /*typ*/) { return {}; }
    virtual void exportExecuteEx(qint64 /*h*/, int /*a*/, int /*b*/, const QString& /*datei*/) {}
    virtual void poEnd(qint64 /*h*/) {}

    // Methods of the automation object.
    virtual void setpath(const QString& /*ordner*/) {}
    virtual void login(int /*art*/) {}
    virtual void loginuser(int /*art*/, const QString& /*benutzer*/, const QString& /*passwort*/) {}
    virtual void logout() {}
    virtual void setBlob(const QString& /*projekt*/, const QString& /*blob*/) {}
    virtual void addposioexw(qint64 /*h*/, const QString& /*guid*/, const QString& /*blob*/) {}
    virtual void addPosWEx(qint64 /*h*/, const QString& /*blob*/, const QString& /*id*/, double /*menge*/, bool /*b*/) {}
    virtual bool druckPos(const QString& /*blob*/, const QString& /*daten*/, double /*menge*/, qint64 /*adtid*/,
                          const QString& /*projekt*/) {
        return false;
    }
    virtual void getProjektInfo(qint64 /*h*/, const QString& /*datei*/) {}
    virtual QString getreport() { return {}; }
    virtual QString getname(int /*index*/) { return {}; }
    virtual void setPara(qint64 /*h*/, const QString& /*modus*/, const QString& /*guid*/) {}
    virtual void getPosF(qint64 /*h*/, int /*index*/, const QString& /*blob*/) {}
    virtual int programsExecuteObj(qint64 /*h*/, int /*objekt*/) { return 0; }
    virtual bool projectBlobHasChanged(qint64 /*h*/) { return false; }
};

// The text of a name buffer before its first zero byte; empty when it holds none.
QString bufferText(const QByteArray& puffer);

}  // namespace mivo::exchange::cad
