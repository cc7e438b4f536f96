#pragma once

// Operating-system services live in this folder; nothing outside it calls the OS directly.
