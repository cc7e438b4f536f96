#pragma once

namespace mivo::app {

// The bill of material's forms: the cost-type editor `stugrp` and the opener of `anpassung`.
void registerBomForms();

}  // namespace mivo::app
