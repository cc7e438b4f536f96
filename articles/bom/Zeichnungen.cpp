/*
 * Stores the attachment list of a bill line and carries it over to the owning article's file list.
 * The line is written and committed first; the article's buffer changes only after that succeeded
 * and is left for the form's save. The file list grows by whole blocks, so taking over the same
 * list again adds nothing.
 */
#include "articles/bom/Zeichnungen.h"

#include "frame/core/AppContext.h"
#include "frame/data/SaveRoutine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

#include <QDir>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

QString dateilisteErgaenzen(const QString& artikelDateien, const QString& zeilenListe) {
    const QString l = zeilenListe.trimmed();
    const QString d = artikelDateien.trimmed();
    // Returned untrimmed here, so the caller's comparison sees no change. Otherwise "a.pdf" and
    // "b.pdf" become "a.pdf", a carriage return, "b.pdf".
    if (l.isEmpty() || d.contains(l, Qt::CaseInsensitive))
        return artikelDateien;
    return d.isEmpty() ? l : d + u'\r' + l;
}

bool hatAnhaenge(const QString& zeilenListe) {
    for (QChar c : zeilenListe)
        if (c != u'\r' && c != u'\n' && c != u' ')
            return true;
    return false;
}

QString stuecklistenAnhangOrdner(qint64 artikel) {
    const QString basis = frame::appContext().paths.cdefpath;
    return QDir(basis.isEmpty() ? QDir::currentPath() : basis).filePath(QStringLiteral("Anhänge/ART%1").arg(artikel));
}

bool zeichnungenUebernehmen(db::DataSession& session, qint64 owner, const QString& liste, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || l->eof() || l->bof())
        return false;
    const db::Value vorher = l->value(n(stu::stu_manhang));
    l->setValue(n(stu::stu_manhang), db::Value::memo(liste));
    if (l->table() && !frame::mivo_tblupdate(session, puffer.stueckliste)) {
        // The old value goes back so that the buffer does not keep a list whose commit failed.
        l->setValue(n(stu::stu_manhang), vorher);
        return false;
    }
    db::Cursor* a = session.cursor(puffer.artikel);
    if (a && a->locateById(owner)) {
        const QString d = a->value(n(art::art_cdatei)).toString();
        const QString neu = dateilisteErgaenzen(d, liste);
        if (neu != d)
            a->setValue(n(art::art_cdatei), db::Value::memo(neu));
    }
    return true;
}

}  // namespace mivo::articles::bom
