/*
 * Publishes the form's properties by name for binding and, when the command runs, counts the
 * sending, makes a new stamp and empties the form.
 */
#include "tools/drive/program/BindingSample.h"

namespace Praxim {

void BindingSample::Describe(TypeBuilder<BindingSample>& type) {
    type.Base<ObservableBehaviour>()
        .Property("Name", &BindingSample::Name, &BindingSample::SetName)
        .Property("Accepted", &BindingSample::Accepted, &BindingSample::SetAccepted)
        .Property("Sent", &BindingSample::Sent)
        .Property("Stamp", &BindingSample::Stamp)
        .Property("HasStamp", &BindingSample::HasStamp)
        .Property("SendCommand", &BindingSample::SendCommand);
}

void BindingSample::Send() {
    sent.Set(sent + 1);
    stamp.Set(std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(4, 4, Color32(30, 160, 90)))));
    SetName("");
    // Accepted is also the command's condition, so the form must be accepted again before the next
    // sending.
    SetAccepted(false);
}

}  // namespace Praxim
