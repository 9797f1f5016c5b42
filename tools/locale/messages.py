#!/usr/bin/env python3
"""Writes assets/locale/<lang>.po from the table below: each English text and its translations."""
import os, sys

LANGS = {
    "en": ("English", "nplurals=2; plural=(n != 1);"),
    "de": ("German", "nplurals=2; plural=(n != 1);"),
    "es": ("Spanish", "nplurals=2; plural=(n != 1);"),
    "fr": ("French", "nplurals=2; plural=(n > 1);"),
    "pt_BR": ("Brazilian Portuguese", "nplurals=2; plural=(n > 1);"),
}

CONSENT_SHORT = ("Trio Tiles shows ads for its own tile sets and boosters: a banner in levels, a short ad between "
                 "levels and, when you ask, one that pays a booster. The ads are not personalised and nothing about "
                 "you is sent anywhere; only your answer is kept on this device.")
CONSENT_LONG = ("Trio Tiles shows ads for its own tile sets and boosters: a banner in levels, a short ad between levels "
                "and, when you ask, one that pays a booster. The ads are not personalised. If you accept, the game also "
                "sends play statistics to its makers: a random id made for this device, when you start playing, and each "
                "level you win or lose, with its time. Nothing else about you is sent, and if you decline, nothing at "
                "all. Your answer is kept on this device; change it any time in the settings.")

# (English, German, Spanish, French, Brazilian Portuguese)
MESSAGES = [
    ("Trio Tiles", "Trio Tiles", "Trio Tiles", "Trio Tiles", "Trio Tiles"),
    ("Three alike, and they are yours", "Drei gleiche, und sie gehören dir", "Tres iguales, y son tuyas",
     "Trois pareilles, et elles sont à vous", "Três iguais, e são suas"),
    ("Loading...", "Wird geladen …", "Cargando…", "Chargement…", "Carregando…"),
    ("Play", "Spielen", "Jugar", "Jouer", "Jogar"),
    ("Level {0}", "Level {0}", "Nivel {0}", "Niveau {0}", "Nível {0}"),
    ("Level {0} Completed", "Level {0} geschafft", "¡Nivel {0} superado!", "Niveau {0} terminé", "Nível {0} concluído"),
    ("Lv {0}", "Lv. {0}", "Nv. {0}", "Niv. {0}", "Nv. {0}"),
    ("Unlock at level {0}", "Ab Level {0} verfügbar", "Se desbloquea en el nivel {0}", "Débloqué au niveau {0}",
     "Desbloqueia no nível {0}"),
    ("New booster!", "Neuer Booster!", "¡Nuevo potenciador!", "Nouveau bonus !", "Novo reforço!"),
    ("Undo", "Zurück", "Deshacer", "Annuler", "Desfazer"),
    ("Match", "Magnet", "Imán", "Aimant", "Ímã"),
    ("Shuffle", "Mischen", "Mezclar", "Mélanger", "Embaralhar"),
    ("Takes your last stone back to the board.", "Legt deinen letzten Stein zurück aufs Brett.",
     "Devuelve tu última ficha al tablero.", "Remet votre dernière tuile à sa place.",
     "Devolve sua última peça ao tabuleiro."),
    ("Pulls the stones that finish a triple into the tray.", "Holt die Steine, die ein Trio vollenden, in die Ablage.",
     "Lleva a la bandeja las fichas que completan un trío.", "Amène sur le plateau les tuiles qui complètent un trio.",
     "Leva à bandeja as peças que completam um trio."),
    ("Deals the stones on the board anew.", "Verteilt die Steine auf dem Brett neu.",
     "Reparte de nuevo las fichas del tablero.", "Mélange à nouveau les tuiles restantes.",
     "Distribui de novo as peças do tabuleiro."),
    ("Free to start: {0}", "Gratis zum Start: {0}", "Gratis para empezar: {0}", "Offerts pour commencer : {0}",
     "Grátis para começar: {0}"),
    ("OK", "OK", "Vale", "OK", "OK"),
    ("Settings", "Einstellungen", "Ajustes", "Réglages", "Configurações"),
    ("Music", "Musik", "Música", "Musique", "Música"),
    ("Sound", "Sound", "Sonido", "Son", "Som"),
    ("Vibration", "Vibration", "Vibración", "Vibration", "Vibração"),
    ("Language", "Sprache", "Idioma", "Langue", "Idioma"),
    ("Privacy", "Datenschutz", "Privacidad", "Confidentialité", "Privacidade"),
    ("Version {0}", "Version {0}", "Versión {0}", "Version {0}", "Versão {0}"),
    ("Tile sets", "Steinsets", "Juegos de fichas", "Jeux de tuiles", "Conjuntos de peças"),
    ("Use", "Nutzen", "Usar", "Choisir", "Usar"),
    ("In use", "Aktiv", "En uso", "Actif", "Em uso"),
    ("Fruit", "Obst", "Frutas", "Fruits", "Frutas"),
    ("Animals", "Tiere", "Animales", "Animaux", "Animais"),
    ("Sweets", "Süßes", "Dulces", "Douceurs", "Doces"),
    ("Nature", "Natur", "Naturaleza", "Nature", "Natureza"),
    ("Not enough coin!", "Nicht genug Münzen!", "¡No tienes suficientes monedas!", "Pas assez de pièces !",
     "Moedas insuficientes!"),
    ("Leaving?", "Schon gehen?", "¿Te vas?", "Vous partez ?", "Já vai?"),
    ("Quit Trio Tiles now?", "Trio Tiles jetzt beenden?", "¿Salir de Trio Tiles ahora?", "Quitter Trio Tiles maintenant ?",
     "Sair do Trio Tiles agora?"),
    ("Stay", "Bleiben", "Quedarme", "Rester", "Ficar"),
    ("Quit", "Beenden", "Salir", "Quitter", "Sair"),
    ("Wisdom", "Weisheit", "Sabiduría", "Sagesse", "Sabedoria"),
    ("Next reward", "Nächster Bonus", "Próximo premio", "Prochain cadeau", "Próximo prêmio"),
    ("Next", "Weiter", "Siguiente", "Suivant", "Próximo"),
    ("Tray full!", "Ablage voll!", "¡Bandeja llena!", "Plateau plein !", "Bandeja cheia!"),
    ("Seven stones with no three alike", "Sieben Steine, keine drei gleich", "Siete fichas sin tres iguales",
     "Sept tuiles sans trois pareilles", "Sete peças sem três iguais"),
    ("Try again", "Nochmal", "Reintentar", "Réessayer", "Tentar de novo"),
    ("Undo last stone", "Letzten Stein zurück", "Deshacer la última ficha", "Annuler la dernière tuile",
     "Desfazer a última peça"),
    ("Home", "Startseite", "Inicio", "Accueil", "Início"),
    # The pause menu and the question before leaving a level.
    ("Paused", "Pause", "En pausa", "Pause", "Pausado"),
    ("Resume", "Weiterspielen", "Continuar", "Reprendre", "Continuar"),
    ("Leave level", "Level verlassen", "Salir del nivel", "Quitter le niveau", "Sair do nível"),
    ("Leave the level?", "Level verlassen?", "¿Salir del nivel?", "Quitter le niveau ?", "Sair do nível?"),
    ("This board will be lost", "Dieses Spielfeld geht verloren", "Se perderá este tablero",
     "Cette partie sera perdue", "Este tabuleiro será perdido"),
    ("Leave", "Verlassen", "Salir", "Quitter", "Sair"),
    ("Stage reward", "Etappenbelohnung", "Premio de etapa", "Récompense d’étape", "Prêmio da etapa"),
    ("Claim", "Abholen", "Recoger", "Récupérer", "Pegar"),
    ("How to play", "So wird gespielt", "Cómo se juega", "Comment jouer", "Como jogar"),
    ("Tap free stones to send them to the tray.", "Tippe freie Steine an, sie kommen in die Ablage.",
     "Toca las fichas libres para llevarlas a la bandeja.", "Touchez une tuile libre pour la poser sur le plateau.",
     "Toque nas peças livres para levá-las à bandeja."),
    ("Three alike in the tray are cleared!", "Drei gleiche in der Ablage verschwinden!",
     "¡Tres iguales en la bandeja desaparecen!", "Trois pareilles sur le plateau disparaissent !",
     "Três iguais na bandeja somem!"),
    ("Got it", "Alles klar", "Entendido", "Compris", "Entendi"),
    ("Progress cannot be saved right now", "Der Fortschritt kann gerade nicht gespeichert werden",
     "Ahora mismo no se puede guardar el progreso", "Impossible d’enregistrer la progression pour le moment",
     "Não foi possível salvar o progresso agora"),
    ("No ads available at the moment, please check your internet connection!",
     "Gerade ist keine Werbung verfügbar, bitte prüfe deine Internetverbindung!",
     "No hay anuncios disponibles en este momento. ¡Revisa tu conexión a internet!",
     "Aucune publicité disponible pour le moment, vérifiez votre connexion Internet !",
     "Nenhum anúncio disponível no momento. Verifique sua conexão com a internet!"),
    ("Ad break", "Werbepause", "Pausa publicitaria", "Page de pub", "Intervalo comercial"),
    ("An ad starts in a moment", "Gleich startet eine Werbung", "Un anuncio empieza en un momento",
     "Une publicité va commencer", "Um anúncio vai começar"),
    ("Ads and your data", "Werbung und deine Daten", "Anuncios y tus datos", "Publicité et données",
     "Anúncios e seus dados"),
    ("Accept", "Annehmen", "Aceptar", "Accepter", "Aceitar"),
    ("Decline", "Ablehnen", "Rechazar", "Refuser", "Recusar"),
    ("Ad", "Anzeige", "Anuncio", "Pub", "Anúncio"),
    ("Close", "Schließen", "Cerrar", "Fermer", "Fechar"),
    ("Hide", "Ausblenden", "Ocultar", "Masquer", "Ocultar"),
    ("Reward in {0} s", "Belohnung in {0} s", "Premio en {0} s", "Récompense dans {0} s", "Prêmio em {0} s"),
    ("Reward earned", "Belohnung erhalten", "Premio conseguido", "Récompense gagnée", "Prêmio ganho"),
    (CONSENT_SHORT,
     "Trio Tiles zeigt Werbung für seine eigenen Steinsets und Booster: ein Banner in den Levels, eine kurze Werbung "
     "zwischen den Levels und, wenn du möchtest, eine, die einen Booster bringt. Die Werbung ist nicht personalisiert, "
     "und nichts über dich wird irgendwohin gesendet; nur deine Antwort wird auf diesem Gerät gespeichert.",
     "Trio Tiles muestra anuncios de sus propios juegos de fichas y potenciadores: un banner en los niveles, un anuncio "
     "corto entre niveles y, cuando lo pidas, uno que te da un potenciador. Los anuncios no son personalizados y no se "
     "envía nada sobre ti; solo tu respuesta se guarda en este dispositivo.",
     "Trio Tiles affiche des publicités pour ses propres jeux de tuiles et bonus : une bannière dans les niveaux, une "
     "courte pub entre les niveaux et, à votre demande, une pub qui offre un bonus. Les publicités ne sont pas "
     "personnalisées et rien ne vous concernant n’est envoyé ; seule votre réponse est conservée sur cet appareil.",
     "Trio Tiles mostra anúncios dos seus próprios conjuntos de peças e reforços: um banner nos níveis, um anúncio curto "
     "entre os níveis e, quando você pedir, um que dá um reforço. Os anúncios não são personalizados e nada sobre você é "
     "enviado; só a sua resposta fica guardada neste aparelho."),
    (CONSENT_LONG,
     "Trio Tiles zeigt Werbung für seine eigenen Steinsets und Booster: ein Banner in den Levels, eine kurze Werbung "
     "zwischen den Levels und, wenn du möchtest, eine, die einen Booster bringt. Die Werbung ist nicht personalisiert. "
     "Wenn du zustimmst, sendet das Spiel auch Spielstatistiken an seine Entwickler: eine zufällige ID für dieses Gerät, "
     "wann du zu spielen beginnst und jedes gewonnene oder verlorene Level mit seiner Zeit. Sonst wird nichts über dich "
     "gesendet, und wenn du ablehnst, gar nichts. Deine Antwort wird auf diesem Gerät gespeichert; du kannst sie "
     "jederzeit in den Einstellungen ändern.",
     "Trio Tiles muestra anuncios de sus propios juegos de fichas y potenciadores: un banner en los niveles, un anuncio "
     "corto entre niveles y, cuando lo pidas, uno que te da un potenciador. Los anuncios no son personalizados. Si "
     "aceptas, el juego también envía estadísticas de juego a sus creadores: un identificador aleatorio creado para "
     "este dispositivo, cuándo empiezas a jugar y cada nivel que ganas o pierdes, con su tiempo. No se envía nada más "
     "sobre ti y, si rechazas, nada en absoluto. Tu respuesta se guarda en este dispositivo; cámbiala cuando quieras en "
     "los ajustes.",
     "Trio Tiles affiche des publicités pour ses propres jeux de tuiles et bonus : une bannière dans les niveaux, une "
     "courte pub entre les niveaux et, à votre demande, une pub qui offre un bonus. Les publicités ne sont pas "
     "personnalisées. Si vous acceptez, le jeu envoie aussi des statistiques de jeu à ses créateurs : un identifiant "
     "aléatoire créé pour cet appareil, le moment où vous commencez à jouer, et chaque niveau gagné ou perdu, avec sa "
     "durée. Rien d’autre ne vous concernant n’est envoyé, et si vous refusez, rien du tout. Votre réponse est conservée "
     "sur cet appareil ; modifiez-la à tout moment dans les réglages.",
     "Trio Tiles mostra anúncios dos seus próprios conjuntos de peças e reforços: um banner nos níveis, um anúncio curto "
     "entre os níveis e, quando você pedir, um que dá um reforço. Os anúncios não são personalizados. Se você aceitar, o "
     "jogo também envia estatísticas de jogo aos criadores: um identificador aleatório criado para este aparelho, quando "
     "você começa a jogar e cada nível que você ganha ou perde, com o tempo. Nada mais sobre você é enviado e, se você "
     "recusar, nada mesmo. Sua resposta fica guardada neste aparelho; mude quando quiser nas configurações."),
    # The built-in house ads' creatives (an inventory from elsewhere shows its own words as they come).
    ("Sweet new tiles", "Süße neue Steine", "Nuevas fichas dulces", "De nouvelles tuiles sucrées", "Novas peças doces"),
    ("Candy, cakes and treats for your board", "Bonbons, Kuchen und Leckereien für dein Brett",
     "Caramelos, pasteles y golosinas para tu tablero", "Bonbons, gâteaux et friandises pour votre plateau",
     "Balas, bolos e doces para o seu tabuleiro"),
    ("See tile sets", "Steinsets ansehen", "Ver juegos de fichas", "Voir les tuiles", "Ver peças"),
    ("Stuck? Boost it!", "Festgefahren? Hol dir Hilfe!", "¿Atascado? ¡Dale un impulso!", "Bloqué ? Boostez !",
     "Travou? Dê um impulso!"),
    ("Undo, Match and Shuffle clear the way", "Rückgängig, Paaren und Mischen machen den Weg frei",
     "Deshacer, Emparejar y Mezclar te abren el camino", "Annuler, Assortir et Mélanger vous ouvrent la voie",
     "Desfazer, Combinar e Embaralhar abrem o caminho"),
    ("Play now", "Jetzt spielen", "Jugar ahora", "Jouer", "Jogar agora"),
    ("A gift is waiting", "Ein Geschenk wartet", "Te espera un regalo", "Un cadeau vous attend",
     "Um presente para você"),
    ("Win levels to fill your reward bar", "Gewinne Level, um deine Bonusleiste zu füllen",
     "Supera niveles para llenar tu barra de premios", "Gagnez des niveaux pour remplir votre barre de cadeaux",
     "Vença níveis e encha a barra de prêmios"),
    ("Keep playing", "Weiterspielen", "Seguir jugando", "Continuer", "Continuar"),
    ("Trio Tiles news", "Neues von Trio Tiles", "Novedades de Trio Tiles", "Nouveautés de Trio Tiles",
     "Novidades do Trio Tiles"),
    ("New levels and tile sets are waiting", "Neue Level und Steinsets warten",
     "Te esperan nuevos niveles y juegos de fichas", "De nouveaux niveaux et jeux de tuiles vous attendent",
     "Novos níveis e conjuntos de peças esperam por você"),
    ("See what's new", "Neuigkeiten ansehen", "Ver novedades", "Les nouveautés", "Ver novidades"),
    # The developers' panel (development builds only).
    ("Debug", "Debug", "Depuración", "Débogage", "Depuração"),
    ("Skip interstitials", "Zwischenwerbung überspringen", "Saltar intersticiales", "Passer les interstitiels",
     "Pular intersticiais"),
    ("Skip rewarded ads", "Belohnungswerbung überspringen", "Saltar anuncios con premio", "Passer les pubs récompensées",
     "Pular anúncios premiados"),
    ("+1000 coins", "+1000 Münzen", "+1000 monedas", "+1000 pièces", "+1000 moedas"),
    ("Credits", "Mitwirkende", "Créditos", "Crédits", "Créditos"),
    ("Nothing to undo yet", "Noch nichts zum Rückgängigmachen", "Aún no hay nada que deshacer",
     "Rien à annuler pour l'instant", "Nada para desfazer ainda"),
    ("Your answer now: Accept", "Deine Antwort jetzt: Zustimmen", "Tu respuesta actual: Aceptar",
     "Votre réponse actuelle : Accepter", "Sua resposta atual: Aceitar"),
    ("Your answer now: Decline", "Deine Antwort jetzt: Ablehnen", "Tu respuesta actual: Rechazar",
     "Votre réponse actuelle : Refuser", "Sua resposta atual: Recusar"),
]

# (English singular, English plural, then per language a (singular, plural) pair)
PLURALS = [
    ("{0} stone left", "{0} stones left",
     ("{0} Stein übrig", "{0} Steine übrig"), ("Queda {0} ficha", "Quedan {0} fichas"),
     ("{0} tuile restante", "{0} tuiles restantes"), ("{0} peça restante", "{0} peças restantes")),
]


def french_spaces(s):
    # French sets a space before ! ? : ; that must not break the line.
    for mark in "!?:;":
        s = s.replace(" " + mark, "\u00a0" + mark)
    return s


def quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    if len(s) <= 70:
        return '"' + s + '"'
    # Long texts go over several lines, as gettext's tools write them.
    words, lines, line = s.split(" "), [], ""
    for w in words:
        if line and len(line) + len(w) + 1 > 70:
            lines.append(line + " ")
            line = w
        else:
            line = (line + " " + w) if line else w
    lines.append(line)
    return '""\n' + "\n".join('"' + l + '"' for l in lines)


def write(folder):
    for i, (code, (name, plural)) in enumerate(LANGS.items()):
        out = [
            f"# Trio Tiles: {name}.",
            'msgid ""',
            'msgstr ""',
            f'"Language: {code}\\n"',
            '"MIME-Version: 1.0\\n"',
            '"Content-Type: text/plain; charset=UTF-8\\n"',
            '"Content-Transfer-Encoding: 8bit\\n"',
            f'"Plural-Forms: {plural}\\n"',
            "",
        ]
        for row in MESSAGES:
            if row[0] == "Debug":
                out.append("# The developers' panel.")
            out.append("msgid " + quote(row[0]))
            out.append("msgstr " + quote(french_spaces(row[i]) if code == "fr" else row[i]))
            out.append("")
        for row in PLURALS:
            forms = (row[0], row[1]) if i == 0 else row[1 + i]
            out.append("msgid " + quote(row[0]))
            out.append("msgid_plural " + quote(row[1]))
            out.append("msgstr[0] " + quote(forms[0]))
            out.append("msgstr[1] " + quote(forms[1]))
            out.append("")
        with open(os.path.join(folder, code + ".po"), "w", encoding="utf-8") as f:
            f.write("\n".join(out))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets/locale"))
