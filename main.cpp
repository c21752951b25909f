#include "forms/mainform.h"
#include "forms/questionform.h"
#include "platform/application.h"
#include "version.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    guarded([&] {
        application.SetTitle(QStringLiteral("Kavrel font editor v" KFE_VERSION));
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.Run();
    });
    return 0;
}
