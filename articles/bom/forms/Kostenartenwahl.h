#pragma once

#include <QtGlobal>

class QComboBox;
class QTabBar;

namespace mivo::db {
class Cursor;
}

namespace mivo::articles::bom {

// The cost types of `curgrp` on a bill-of-material page: up to kKostenartSeiten as tabs after
// "Gesamt" (small font, the name as tooltip), more as the list with its last entry chosen; the
// other control is hidden.
void kostenartenZeigen(const db::Cursor& grp, int anzahl, QTabBar& seiten, QComboBox& liste);

// The cost type shown: the tag of the active tab, else the list's choice, else `sonst`.
qint64 gezeigteKostenart(const QTabBar& seiten, const QComboBox& liste, qint64 sonst);

}  // namespace mivo::articles::bom
