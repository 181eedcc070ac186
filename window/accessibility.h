// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What screen readers get of the application and of the window's controls
// beyond Qt's own interfaces: the application by its shown name, the window
// as a frame, the picture as a focusable canvas, the logo as a link that
// opens the page, the sliders by their index, the readouts as labels.
// Installs the one factory the first time it is called; the window calls it
// before making its controls.
void installAccessibility();
