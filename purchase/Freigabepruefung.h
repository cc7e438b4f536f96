#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// `CheckOrderEnabling`: re-evaluates the release mark `bes_lfrei` against global setting
// "Bestellwert für Freigabe" (the order value from which a release is needed; 0: releases are
// given by hand only). Below that value the document needs no release and counts as released;
// a released document whose value has since grown beyond the released value `bes_nfreiwert`
// loses its release, with a journal entry. Written into the session's document row when it
// holds one, else stored.
void CheckOrderEnabling(db::DataSession& session, qint64 besid);

}  // namespace mivo::purchase
