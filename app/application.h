#pragma once

class QApplication;

// Everything the program sets up before its first window: the Spanish locale
// and toolkit texts, the application title, and the end-of-program rule.
void prepareApplication(QApplication& app);
