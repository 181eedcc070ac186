#pragma once

// Names the running application (title "Réfraction", version, desktop entry)
// and gives it its icon. Call once, right after the QApplication is made.
void setUpApplication();
