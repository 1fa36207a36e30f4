// Worker side of travailleur.ts: serialising, encrypting and encoding a backup, or reading and
// decrypting one, away from the page's thread.
import { servirTravail, type MessagePage, type MessageTravail, type PortMessages } from './protocole';

servirTravail(globalThis as unknown as PortMessages<MessagePage, MessageTravail>);
