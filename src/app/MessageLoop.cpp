/*
 * Keeps the message loop running across errors: each std::exception escaping Run is shown in an OK
 * box and Run is entered again until the application terminates; other throws leave the loop.
 */
#include "app/MessageLoop.h"

#include <exception>

#include "platform/Dialogs.h"
#include "ui/TApplication.h"

void RunMessageLoop(TApplication& application, platform::Dialogs& dialogs) {
  while (!application.Terminated()) {
    try {
      application.Run();
    } catch (const std::exception& error) {
      dialogs.MessageBox(error.what(), application.Title(), platform::MessageButtons::Ok);
    }
  }
}
