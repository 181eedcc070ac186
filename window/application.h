// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Names the running application (title "Réfraction", version, desktop entry)
// and gives it its icon. Call once, right after the QApplication is made.
void setUpApplication();
