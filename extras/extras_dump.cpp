// The extras in the state dump.
#include "extras/extras_dump.h"

#include <QJsonArray>
#include <QJsonObject>

#include "extras/dialogs/hover_pictures.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/state_dump.h"

namespace morvast {

QJsonObject HoverFlagsState() {
  // The position in the array is the button's index, 0 to 8, the same range Pic1_MouseMove resets.
  QJsonArray toolbar;
  for (long i = 0; i <= 8; ++i) toolbar.append(anNiuHover(i));
  return QJsonObject{{"anNiuHover", toolbar},
                     {"word1Hover", word1Hover},
                     {"word2Hover", word2Hover},
                     {"bankHover", bankHover},
                     {"operZHover", operZHover}};
}

namespace {

// The address of a kept document, "" for none.
QString DocumentAddress(const std::shared_ptr<web::HtmlDocument>& dom) {
  return dom ? dom->Url().toString() : QString();
}

QJsonValue WebPanelsState() {
  QJsonObject state{{"web1Error", web1Error}, {"web2Error", web2Error}};
  // Touching MainForm would load it, and a dump should not change what it reports. While it is not
  // loaded the two M_Dom keys are absent, not empty.
  if (MainForm.IsLoaded()) {
    state.insert(QStringLiteral("M_Dom1"), DocumentAddress(MainForm->M_Dom1));
    state.insert(QStringLiteral("M_Dom2"), DocumentAddress(MainForm->M_Dom2));
  }
  return state;
}

}  // namespace

// The function is handed over, not called, so the values are read when the dump is made rather
// than at registration.
void AddExtrasToStateDump() { AddStateContributor(QStringLiteral("webPanels"), WebPanelsState); }

}  // namespace morvast
