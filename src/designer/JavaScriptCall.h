#pragma once
// Synchronous calls into the engine's page, run in an isolated world so that page
// scripts can neither see nor change the editor's helpers.
#include <QString>
#include <QVariant>
#include <optional>

class QWebEnginePage;

// Runs script and waits for its result, letting the engine work but not user input.
// Returns nothing when the call timed out. A late result is dropped harmlessly.
std::optional<QVariant> RunJavaScriptSync(QWebEnginePage *page, const QString &script,
                                          int timeoutMs = 5000);

// Lets the message loop run until the page has finished loading or the time is up.
bool WaitForLoad(QWebEnginePage *page, int timeoutMs);
