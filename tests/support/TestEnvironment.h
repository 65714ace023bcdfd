#pragma once
// Each test process runs with a HOME and data folders of its own.
#include <QString>

QString TestHome();
