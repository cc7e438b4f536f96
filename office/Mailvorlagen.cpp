/*
 * Pages through and edits the mail templates on one buffered cursor. The state is the cursor's
 * position plus the id that was current before a new template was begun. Positions come in two
 * kinds, raw cursor rows and indexes among the visible rows, and moving or deleting translates
 * between them. Edits go into the cursor first and are then committed for the current row alone.
 */
#include "office/Mailvorlagen.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

namespace mivo::office {

namespace E = mivo::fields::emails;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

Mailvorlagen::Mailvorlagen(db::DataSession& session) : s_(session) {
    db::Cursor& c = s_.openTable(n(E::kTable), n(kAlias));
    c.first();
}

// Looked up by alias on each call and dereferenced unchecked, so the session must keep the cursor
// opened by the constructor for as long as this object is used.
db::Cursor& Mailvorlagen::cursor() const { return *s_.cursor(n(kAlias)); }

std::vector<int> Mailvorlagen::sichtbar() const {
    std::vector<int> out;
    const db::Cursor& c = cursor();
    for (int row = 0; row < c.rowCount(); ++row)
        if (c.isVisible(row))
            out.push_back(row);
    return out;
}

// With rows 0, 1 and 2 and row 1 hidden, cursor position 2 gives index 1. A position on a hidden
// row or past the end gives -1, which aktuell() reports as no current template.
int Mailvorlagen::index() const {
    const std::vector<int> z = sichtbar();
    const int pos = cursor().position();
    for (int i = 0; i < int(z.size()); ++i)
        if (z[std::size_t(i)] == pos)
            return i;
    return -1;
}

// An unsaved new template is left out here but still counts in bewegung(), which works on all
// visible rows.
int Mailvorlagen::anzahl() const {
    int n = 0;
    for (int row : sichtbar())
        n += cursor().rowAt(row).appended ? 0 : 1;
    return n;
}

bool Mailvorlagen::aktuell() const { return index() >= 0; }

bool Mailvorlagen::neuerEintrag() const { return aktuell() && cursor().rowAt(cursor().position()).appended; }

Mailvorlagen::Bewegung Mailvorlagen::bewegung(bool bearbeiten) const {
    const int zahl = int(sichtbar().size());
    if (bearbeiten || zahl <= 1)
        return {};
    const int i = index();
    return {i != 0, i != 0, i != zahl - 1, i != zahl - 1};
}

bool Mailvorlagen::gehe(Richtung r) {
    const std::vector<int> z = sichtbar();
    if (z.empty())
        return false;
    // Without a current row the index is -1, and both Vorheriger and Naechster then land on the
    // first visible row. At either end the target is clamped, so there is no wrapping round.
    const int i = index();
    int ziel = 0;
    switch (r) {
    case Erster: ziel = 0; break;
    case Vorheriger: ziel = std::max(0, i - 1); break;
    case Naechster: ziel = std::min(int(z.size()) - 1, i + 1); break;
    case Letzter: ziel = int(z.size()) - 1; break;
    }
    return cursor().go(z[std::size_t(ziel)]);
}

qint64 Mailvorlagen::id() const { return aktuell() ? cursor().value(n(E::ema_nid)).toInt() : 0; }
QString Mailvorlagen::betreff() const { return aktuell() ? cursor().value(n(E::ema_betreff)).toString().trimmed() : QString(); }
QString Mailvorlagen::absender() const { return aktuell() ? cursor().value(n(E::ema_cabs)).toString().trimmed() : QString(); }
QString Mailvorlagen::html() const { return aktuell() ? cursor().value(n(E::ema_text)).toString() : QString(); }
QString Mailvorlagen::anhang() const { return aktuell() ? cursor().value(n(E::ema_anhang)).toString() : QString(); }

qint64 Mailvorlagen::neu() {
    // Must be read before the new row becomes current, because verwerfen() uses it to find the way
    // back. It is 0 when no template was current.
    vorNeu_ = id();
    return frame::neuer_datensatz(s_, n(kAlias), n(E::ema_nid));
}

QString Mailvorlagen::speichernZeile() {
    const db::CommitResult r = s_.commit(cursor(), db::CommitScope::CurrentRow);
    if (r)
        return {};
    return r.conflicts.empty() ? QStringLiteral("Die Vorlage konnte nicht gespeichert werden: ") + r.error
                               : QStringLiteral("Die Vorlage wurde inzwischen von einem anderen Benutzer geändert.");
}

// A failed commit is only reported, not reverted here; verwerfen() is the way back to the stored
// values.
QString Mailvorlagen::speichern(const QString& betreff, const QString& absender, const QString& html) {
    if (!aktuell())
        return QStringLiteral("Es ist keine Vorlage gewählt.");
    db::Cursor& c = cursor();
    c.setValue(n(E::ema_betreff), db::Value(betreff.trimmed()));
    c.setValue(n(E::ema_cabs), db::Value(absender.trimmed()));
    c.setValue(n(E::ema_text), db::Value(html));
    return speichernZeile();
}

void Mailvorlagen::verwerfen() {
    if (!aktuell())
        return;
    // Asked before the revert, since a dropped new row can no longer be recognised afterwards. If
    // the earlier template cannot be found again, the first visible one becomes current.
    const bool neu = neuerEintrag();
    cursor().revert(db::CommitScope::CurrentRow);
    if (neu && !(vorNeu_ > 0 && cursor().locateById(vorNeu_)))
        gehe(Erster);
}

QString Mailvorlagen::loeschen() {
    if (!aktuell())
        return QStringLiteral("Kein Datensatz zum Löschen vorhanden");
    // The list and index are taken before the row is marked, because it then vanishes from
    // sichtbar(). The raw row numbers are used again for the final move, so they must still fit
    // after the deletion.
    const std::vector<int> vorher = sichtbar();
    const int i = index();
    db::Cursor& c = cursor();
    c.markDeleted();
    // A template that was never saved has nothing to delete in the database, so marking it is
    // enough. If the commit fails, the mark is taken back and the template stays.
    if (const QString f = c.rowAt(c.position()).appended ? QString() : speichernZeile(); !f.isEmpty()) {
        c.revert(db::CommitScope::CurrentRow);
        return f;
    }
    const std::vector<int> z = sichtbar();
    if (z.empty()) {
        // Moves past the last row, so that aktuell() is false and the getters return 0 or empty
        // text.
        c.go(c.rowCount());
        return {};
    }
    // The row after the deleted one, or the one before when it was the last.
    const int naechste = i + 1 < int(vorher.size()) ? vorher[std::size_t(i + 1)] : vorher[std::size_t(std::max(0, i - 1))];
    c.go(naechste);
    return {};
}

QString Mailvorlagen::anhangSpeichern() {
    // The commit covers the whole current row, so other pending values in it are stored together
    // with the attachments. An unchanged row returns empty text, just like a successful save.
    if (!aktuell() || neuerEintrag() || !cursor().rowHasChanges(cursor().position()))
        return {};
    return speichernZeile();
}

}  // namespace mivo::office
