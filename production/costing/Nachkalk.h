#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"

#include <QString>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

namespace nk = mivo::sales::postcosting;

// `nachkalk`: the post-costing of a document, one of its positions or a project (kind 777) in
// the caller's session. Document mode reads the order-level values from the session's current
// "auftrag" row when it holds the document (else as stored) and, with `lsave` for a whole
// document without period, writes the five order fields into that buffered row; the caller
// commits. Nothing when the call cannot be reckoned: `fehler` then holds the German reason
// ("Auftrag nicht gefunden") and nothing was written.
std::optional<nk::NachkalkErgebnis> nachkalk(db::DataSession& session, const nk::NachkalkAufruf& aufruf, QString* fehler = nullptr);

// The same for the post-costing pages: the reason is shown to the user.
std::optional<nk::NachkalkErgebnis> nachkalkMitMeldung(db::DataSession& session, const nk::NachkalkAufruf& aufruf);

// The navigator batch's post-costing of one order: the whole order with the write-back, its
// five fields committed in the session (inside the caller's transaction) without change
// history, merged with what others changed in the order meanwhile. Empty, or the German reason
// nothing was written.
QString nachkalkSpeichern(db::DataSession& session, qint64 auftrag);

}  // namespace mivo::production::costing
