#pragma once

#include "frame/dialogs/MessageService.h"

#include <QAnyStringView>
#include <QString>

namespace mivo::frame {

// The one way the user learns that a neighbour is missing (an empty hook, a form or subsystem
// nobody registered). The hook names what is missing: the support log (category mivo.hooks)
// names each hook once per process. An empty text says "Die Funktion „<hook>“ ist nicht
// verfügbar."; a caller with its own German text passes it unchanged.

// The text in a message box of the given type and title (an empty title: the product name).
void nichtVerfuegbar(QAnyStringView hook, const QString& text = {}, int type = IconInformation,
                     const QString& title = {});

// The same sentence as a value, for a list of what was left out, a refusal thrown, a label.
QString nichtVerfuegbarText(QAnyStringView hook, const QString& text = {});

}  // namespace mivo::frame
