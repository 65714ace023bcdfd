#pragma once
// Process-wide set-up shared by the program and the tests.

// Before the QApplication exists: attributes and URL schemes the browser engine needs.
void PrepareApplication();
// After it exists: names and the application-wide hooks.
void SetUpApplication();
