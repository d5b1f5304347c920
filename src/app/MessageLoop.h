#pragma once

class TApplication;
namespace platform {
class Dialogs;
}

// Runs the application's message loop until it terminates. An error escaping a handler does not
// end the program: it is shown in an OK box captioned with the application's title and the loop
// goes on.
void RunMessageLoop(TApplication& application, platform::Dialogs& dialogs);
