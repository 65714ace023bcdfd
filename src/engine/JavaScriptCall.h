#pragma once
// Synchronous calls into the engine's page.
#include <QString>
#include <QVariant>
#include <optional>

class QWebEnginePage;

// Runs script in a world and waits for its result, letting the engine work but not user
// input. Returns nothing when the call timed out; a late result is dropped harmlessly.
std::optional<QVariant> RunJavaScriptSync(QWebEnginePage *page, const QString &script,
                                          quint32 worldId, int timeoutMs);
