#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace mivo::office::archive {

// The workstation's archive client, operation by operation as the archive search and filing, the
// customer archive settings and the customer archive browser drive it. One object stands for one
// client session (it keeps the prepared object and the folder being listed).
class Archivclient {
public:
    virtual ~Archivclient() = default;

    // -1 while nobody is logged in (`i` = -1); after `gotoId` of a folder the id of its i-th
    // entry (below 1 after the last); 0x10000000 + i: the i-th hit of the last search.
    virtual qint64 getEntryId(qint64 i) = 0;
    virtual void elowindow(const QString& zustand) = 0;  // "NORMAL" or "MINIMIZE"
    virtual void bringtofront() = 0;
    virtual qint64 activeuserid() = 0;                   // below 0 without an active user
    // 0, 0, mask: a new search; id, 0, 0: loads that entry.
    virtual void prepareObjectEx(qint64 id, int art, int maske) = 0;
    virtual void prepareobject(int a, int b, int c) = 0;  // 0, 4, 0: a new document object
    virtual QString objShort() const = 0;
    virtual void setObjShort(const QString& text) = 0;
    virtual QString objmemo() const = 0;
    virtual void setObjmemo(const QString& text) = 0;
    virtual int objflags() const = 0;
    virtual void setObjflags(int flags) = 0;
    virtual void setobjattrib(int feld, const QString& text) = 0;
    virtual int doInvisibleSearch() = 0;                  // 1: hits to read
    virtual void gotoId(qint64 id) = 0;                   // a negative folder id lists that folder
    virtual int objtypeex() const = 0;                    // below 254 a folder, else a document
    virtual QString objIDate() const = 0;                 // dd.mm.yyyy
    virtual QString objXDate() const = 0;
    virtual QString getdocumentpath(qint64 id, int version) = 0;
    virtual QString loadusername(qint64 user) = 0;
    virtual QString getarcname() = 0;
    // The client's folder chooser: the chosen folder's id, 0 for none, below 0 for an error.
    virtual qint64 doselarctree(const QString& titel) = 0;
    virtual QString getentryname(qint64 id) = 0;
    virtual void setLookupdelimiter(const QString& zeichen) = 0;
    virtual int addpostboxfile(const QString& pfad) = 0;  // below 0: an error code
    virtual int movetoarchive(const QString& archivpfad) = 0;
    virtual void login(const QString& name, const QString& passwort, const QString& archiv) = 0;
};

// Makes a client session, filled where the archive is registered. Empty: the callers say
// "Archiv nicht verfügbar" and change nothing.
struct Archivdienste {
    std::function<std::shared_ptr<Archivclient>()> client;
};
Archivdienste& archivdienste();

}  // namespace mivo::office::archive
